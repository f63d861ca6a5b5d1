#pragma once
// Printing in twips. A print procedure asks the print service for a document and draws on
// its surface: text, lines, images and windows at positions in twips from the top left
// corner of the printable area, page breaks, and the end of the document. The Qt service
// prints on the default printer, or into a PDF file in the program folder when no printer
// is installed, and tells the user where that file is. Tests install a recording service.
//
// This header needs no Qt: calculation code may draw through the interface.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QImage;
class QWidget;

namespace verko::services {

struct PrintFont {
    std::string name;    // empty: the surface's own family stays
    double size = 10.5;  // points
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    bool underline = false;
};

// A picture for the paper: 32-bit ARGB pixels, rows from the top.
struct PrintImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

class PrintSurface {
  public:
    virtual ~PrintSurface() = default;

    // The printable area in twips.
    virtual double PageWidth() const = 0;
    virtual double PageHeight() const = 0;

    virtual void SetFont(const PrintFont& font) = 0;
    virtual PrintFont Font() const = 0;
    // Printed width and line height of a text in the current font, twips.
    virtual double TextWidth(std::string_view text) = 0;
    virtual double TextHeight(std::string_view text) = 0;
    // Width of drawn lines in device dots (solid, black).
    virtual void SetPenWidth(int dots) = 0;

    // The text's top left corner at (x, y).
    virtual void DrawText(double x, double y, std::string_view text) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    // The picture stretched to the rectangle.
    virtual void DrawImage(double x, double y, double width, double height, const PrintImage& image) = 0;
    // The widget and its children as they paint themselves, at their size on the screen (a
    // pixel 15 twips), the top left corner at (x, y). They paint at the device's resolution,
    // so lines stay sharp and texts stay texts.
    virtual void DrawWidget(double x, double y, QWidget& widget) = 0;

    virtual void NewPage() = 0;
    // The page being drawn, from 1.
    virtual int Page() const = 0;
    // Ends the document: the job goes to the printer (or the PDF file is complete).
    // False when that failed; drawing after the end is ignored.
    virtual bool EndDocument() = 0;
};

class PrintService {
  public:
    virtual ~PrintService() = default;
    // A new document; nothing when no printing is possible (the user has been told).
    // `pdfFolder` is where a PDF file goes when no printer is installed.
    virtual std::unique_ptr<PrintSurface> BeginDocument(std::string_view documentName,
                                                        const std::filesystem::path& pdfFolder) = 0;
};

// The default printer through QPrinter; with no printer installed (or `pdfOnly`) a PDF
// file in `pdfFolder`, named after the document and the time (PdfFileName), written under
// a temporary name and renamed when complete, after which a message gives its path.
class QtPrintService final : public PrintService {
  public:
    explicit QtPrintService(bool pdfOnly = false) : pdfOnly_(pdfOnly) {}
    std::unique_ptr<PrintSurface> BeginDocument(std::string_view documentName,
                                                const std::filesystem::path& pdfFolder) override;

  private:
    bool pdfOnly_;
};

// What a recording surface was asked to draw.
struct PrintOp {
    enum class Kind { kText, kLine, kImage, kWidget, kNewPage };
    Kind kind = Kind::kText;
    int page = 1;  // the page it went on
    // text, image, widget: x, y; line: both ends; image, widget: x2, y2 = width, height
    double x = 0, y = 0, x2 = 0, y2 = 0;
    std::string text;
    PrintFont font;    // for text
    int penWidth = 0;  // for lines
    PrintImage image;  // for images; for a widget its picture on the screen
};

struct RecordedDocument {
    std::string name;
    std::filesystem::path pdfFolder;
    std::vector<PrintOp> ops;
    int pages = 1;
    bool ended = false;
};

// Keeps every document drawn. Its surfaces measure text by a simple rule so results can
// be worked out by hand: width = characters (code points) x size x 10 twips, height =
// size x 24 twips (20 twips to a point, 1.2 lines). The page is `pageWidth` x `pageHeight`.
class RecordingPrintService final : public PrintService {
  public:
    std::unique_ptr<PrintSurface> BeginDocument(std::string_view documentName,
                                                const std::filesystem::path& pdfFolder) override;

    double pageWidth = 11000;  // about an A4 sheet less its margins
    double pageHeight = 16000;
    bool refuse = false;     // BeginDocument answers nothing
    bool failAtEnd = false;  // EndDocument answers false
    std::vector<std::shared_ptr<RecordedDocument>> documents;
};

PrintService& CurrentPrintService();
// Installs `service` (nullptr: the Qt service again) and returns the one it replaces.
PrintService* SetPrintService(PrintService* service);

class ScopedPrintService {
  public:
    explicit ScopedPrintService(PrintService& service) : previous_(SetPrintService(&service)) {}
    ~ScopedPrintService() { SetPrintService(previous_); }
    ScopedPrintService(const ScopedPrintService&) = delete;
    ScopedPrintService& operator=(const ScopedPrintService&) = delete;

  private:
    PrintService* previous_;
};

// A new document of the service in force.
std::unique_ptr<PrintSurface> BeginPrintDocument(std::string_view documentName,
                                                 const std::filesystem::path& pdfFolder);

// The PDF file name of a document: its name with characters other than letters, digits,
// '-' and '_' replaced by '_' (empty: "print"), '_', the local time as yyyyMMdd-HHmmss,
// ".pdf".
std::string PdfFileName(std::string_view documentName, std::int64_t msecsSinceEpoch);

// A surface that draws on an image at the image's resolution (dots per inch from its
// dots per metre); a new page clears it to white. For previews and tests.
std::unique_ptr<PrintSurface> MakeImagePrintSurface(QImage& image);

// A widget's picture as a print image.
PrintImage PrintImageOfWidget(QWidget& widget);

// Prints the window as it shows, at its screen size, on one page of a new document
// (PrintSurface::DrawWidget).
bool PrintWindow(QWidget& window, std::string_view documentName, const std::filesystem::path& pdfFolder);

}  // namespace verko::services
