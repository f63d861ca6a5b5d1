#include "platform/services/print_surface.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPicture>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>
#include <QTextItem>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/appdata/own_words.h"
#include "platform/runtime/atomic_file.h"
#include "platform/services/message_service.h"
#include "platform/services/pdf_text_layer.h"
#include "platform/services/service_texts.h"
#include "platform/services/twips.h"

namespace verko::services {

namespace fs = std::filesystem;

namespace {

// A PDF page stands for a sheet in an ordinary office printer: a quarter inch it cannot
// print on at the sides, a sixth of an inch at the top and bottom, as a laser printer leaves.
constexpr double kPdfDotsPerInch = 600;
constexpr double kPdfSideMarginMillimetres = 6.35;
constexpr double kPdfTopBottomMarginMillimetres = 25.4 / 6;
constexpr int kMostPdfNameTries = 1000;
constexpr int kWidestPenDots = 1000;
// A PDF file of a printout is far smaller; a larger one keeps the text layer Qt gave it.
constexpr off_t kMostPdfBytesForText = 256 << 20;

std::atomic<PrintService*> gCurrent{nullptr};

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString PathText(const fs::path& path) {
    return QString::fromStdString(path.string());
}

QtPrintService& QtService() {
    static QtPrintService service;
    return service;
}

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// A position the device can take: a number, and not absurdly far off the page.
bool Drawable(std::initializer_list<double> twips) {
    for (const double value : twips)
        if (!std::isfinite(value) || std::fabs(value) > 1.0e7) return false;
    return true;
}

QImage ToQImage(const PrintImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return {};
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    for (int row = 0; row < image.height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(row));
        for (int column = 0; column < image.width; ++column)
            line[column] = image.argb[static_cast<std::size_t>(row) * image.width + column];
    }
    return out;
}

// Tells the user that a print failed, where (the printer or the file) and why, in the
// display language.
void ShowPrintFailure(const std::string& where, const rt::Reason& why) {
    MessageBox(ServiceMessage(ServiceText::kPrintFailed, where + "\n" + appdata::ReasonText(why)),
               MessageButtons::kOk, MessageIcon::kWarning);
}

// Up to `size` bytes of `fd` at `offset`: fewer at the file's end or where reading fails
// (errno then says why).
std::string BytesAt(int fd, off_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

// True when the PDF file at `fd` looks whole: it starts as a PDF, ends with the end-of-file
// mark, and its cross-reference table stands at the offset its last lines give.
bool PdfLooksWhole(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || BytesAt(fd, 0, 5) != "%PDF-") return false;
    constexpr std::size_t kTail = 1024;
    const off_t tailAt = std::max<off_t>(0, st.st_size - static_cast<off_t>(kTail));
    std::string tail = BytesAt(fd, tailAt, kTail);
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
    const std::size_t mark = tail.rfind("startxref");
    if (!tail.ends_with("%%EOF") || mark == std::string::npos) return false;
    const char* number = tail.c_str() + mark + 9;
    char* end = nullptr;
    const long long table = std::strtoll(number, &end, 10);
    if (end == number || table <= 0 || table >= st.st_size) return false;
    return BytesAt(fd, static_cast<off_t>(table), 4) == "xref";
}

// Appends to the PDF file at `fd` the update that makes its text the text drawn
// (PdfTextLayerUpdate). Where no update is made for the file, it stays as the printer wrote
// it. False when the update could not be written whole (a full disk), `why` then saying so
// with the system's reason: the file holds a cut update and is no print to keep.
bool AddTextLayer(int fd, const std::vector<DrawnGlyph>& drawn, rt::Reason* why) {
    struct stat st {};
    if (drawn.empty()) return true;
    if (::fstat(fd, &st) != 0) {
        *why = rt::SystemReason(rt::ReasonCode::kNotReadBack, errno);
        return false;
    }
    if (st.st_size <= 0 || st.st_size > kMostPdfBytesForText) return true;
    errno = 0;
    const std::string pdf = BytesAt(fd, 0, static_cast<std::size_t>(st.st_size));
    if (pdf.size() != static_cast<std::size_t>(st.st_size)) {
        *why = rt::SystemReason(rt::ReasonCode::kNotReadBack, errno);
        return false;
    }
    const std::string update = PdfTextLayerUpdate(pdf, drawn);
    for (std::size_t written = 0; written < update.size();) {
        const ssize_t n = ::pwrite(fd, update.data() + written, update.size() - written,
                                   st.st_size + static_cast<off_t>(written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *why = rt::SystemReason(rt::ReasonCode::kNotWrittenWhole, n < 0 ? errno : 0);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Why the system refuses the file at `fd` more bytes, as it refused the printer's last writes
// ("No space left on device"): the printer keeps that to itself, so a block is written past
// the file's end to hear it. Empty when the file takes the block now. The file is abandoned
// afterwards, whatever the block left in it. The error number, 0 when the file takes it.
int WriteRefusal(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno;
    static const char kBlock[64 * 1024] = {};
    for (std::size_t done = 0; done < sizeof kBlock;) {
        const ssize_t n =
            ::pwrite(fd, kBlock + done, sizeof kBlock - done, st.st_size + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// True when the PDF file at `fd` is whole. The printer does not report a write that failed (a
// full disk): the file it leaves is then cut short or lacks a piece; `why` then says so, with
// the system's reason.
bool PdfIsWhole(int fd, rt::Reason* why) {
    if (PdfLooksWhole(fd)) return true;
    *why = rt::SystemReason(rt::ReasonCode::kNotWrittenWhole, WriteRefusal(fd));
    return false;
}

// A device that keeps the texts drawn on it, each with its font, in drawing order, and
// nothing else: the texts a picture holds, as the painter splits them for a device.
class TextRecorder final : public QPaintDevice {
  public:
    explicit TextRecorder(int dotsPerInch) : dotsPerInch_(dotsPerInch) {}
    ~TextRecorder() override = default;
    TextRecorder(const TextRecorder&) = delete;
    TextRecorder& operator=(const TextRecorder&) = delete;

    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<std::pair<QString, QFont>>& Texts() const { return engine_.texts; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 1 << 20;
            case PdmWidthMM:
            case PdmHeightMM:
                return static_cast<int>((1 << 20) * 25.4 / dotsPerInch_);
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return dotsPerInch_;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            case PdmNumColors:
                return 1 << 24;
            case PdmDepth:
                return 32;
            default:
                return 1;
        }
    }

  private:
    class Engine final : public QPaintEngine {
      public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return QPaintEngine::User; }
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            texts.emplace_back(item.text(), item.font());
        }
        void drawRects(const QRect*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawEllipse(const QRect&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

        std::vector<std::pair<QString, QFont>> texts;
    };

    int dotsPerInch_;
    mutable Engine engine_;
};

// Drawing in twips with a QPainter on a device of known resolution; what a page break
// and the end of the document mean is the device's.
class PainterSurface : public PrintSurface {
  public:
    double PageWidth() const override { return pageWidth_; }
    double PageHeight() const override { return pageHeight_; }

    void SetFont(const PrintFont& font) override {
        font_ = font;
        if (font_.name.empty()) font_.name = qfont_.family().toStdString();
        qfont_.setFamilies({ToQString(font_.name)});
        qfont_.setPointSizeF(std::isfinite(font_.size) && font_.size > 0 && font_.size < 2000 ? font_.size
                                                                                              : 10.5);
        qfont_.setBold(font_.bold);
        qfont_.setItalic(font_.italic);
        qfont_.setStrikeOut(font_.strikeout);
        qfont_.setUnderline(font_.underline);
        fontKey_ = qfont_.key() + QChar(0x1F);
        if (painter_.isActive()) painter_.setFont(qfont_);
    }
    PrintFont Font() const override { return font_; }

    double TextWidth(std::string_view text) override {
        const QFontMetricsF metrics(qfont_, painter_.device());
        double widest = 0;
        for (const QString& line : ToQString(text).split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return ToTwips(widest);
    }
    double TextHeight(std::string_view text) override {
        const QFontMetricsF metrics(qfont_, painter_.device());
        const auto lines = static_cast<double>(ToQString(text).count(QLatin1Char('\n')) + 1);
        return ToTwips(metrics.height() + (lines - 1) * metrics.lineSpacing());
    }
    void SetPenWidth(int dots) override { penWidth_ = std::clamp(dots, 0, kWidestPenDots); }

    void DrawText(double x, double y, std::string_view text) override {
        if (!painter_.isActive() || !Drawable({x, y})) return;
        const QFontMetricsF metrics(qfont_, painter_.device());
        painter_.setPen(QPen(Qt::black));
        painter_.setFont(qfont_);
        double baseline = ToDots(y) + metrics.ascent();
        for (const QString& line : ToQString(text).split(QLatin1Char('\n'))) {
            painter_.drawText(QPointF(ToDots(x), baseline), line);
            if (keepText_) KeepGlyphs(line, qfont_, fontKey_);
            baseline += metrics.lineSpacing();
        }
    }
    void DrawLine(double x1, double y1, double x2, double y2) override {
        if (!painter_.isActive() || !Drawable({x1, y1, x2, y2})) return;
        painter_.setPen(QPen(QBrush(Qt::black), penWidth_, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(QPointF(ToDots(x1), ToDots(y1)), QPointF(ToDots(x2), ToDots(y2)));
    }
    void DrawImage(double x, double y, double width, double height, const PrintImage& image) override {
        const QImage picture = ToQImage(image);
        if (!painter_.isActive() || picture.isNull() || !Drawable({x, y, width, height})) return;
        painter_.drawImage(QRectF(ToDots(x), ToDots(y), ToDots(width), ToDots(height)), picture);
    }

    void DrawWidget(double x, double y, QWidget& widget) override {
        if (!painter_.isActive() || !Drawable({x, y})) return;
        // The widget paints itself into a picture, which keeps what it draws as lines, shapes
        // and texts; played on the device, they are drawn at the device's resolution. (Painted
        // onto a printer directly, a widget goes there as one bitmap.)
        QPicture picture;
        {
            QPainter recorder(&picture);
            widget.render(&recorder, QPoint(), QRegion(),
                          QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
        // A picture plays scaled by the device's resolution over the screen's, where a pixel
        // of the widget is 15 twips on paper.
        QPaintDevice& device = *painter_.device();
        const double scaleX = ToDots(kTwipsPerPixel) * picture.logicalDpiX() / device.logicalDpiX();
        const double scaleY = ToDots(kTwipsPerPixel) * picture.logicalDpiY() / device.logicalDpiY();
        painter_.save();
        painter_.translate(ToDots(x), ToDots(y));
        painter_.scale(scaleX, scaleY);
        painter_.drawPicture(QPointF(0, 0), picture);
        painter_.restore();
        if (!keepText_) return;
        // The same picture played again tells the texts it drew, in the same order.
        TextRecorder texts(device.logicalDpiY());
        {
            QPainter recorder(&texts);
            recorder.scale(scaleX, scaleY);
            recorder.drawPicture(QPointF(0, 0), picture);
        }
        for (const auto& [line, font] : texts.Texts()) KeepGlyphs(line, font, font.key() + QChar(0x1F));
    }

    void NewPage() override {
        if (!painter_.isActive()) return;
        StartNextPage();
        ++page_;
    }
    int Page() const override { return page_; }

  protected:
    // Starts painting on `device`; false when the device refuses.
    bool Begin(QPaintDevice* device, double dotsPerInch, double pageWidthDots, double pageHeightDots) {
        dotsPerInch_ = dotsPerInch;
        pageWidth_ = ToTwips(pageWidthDots);
        pageHeight_ = ToTwips(pageHeightDots);
        if (!painter_.begin(device)) return false;
        qfont_ = painter_.font();
        fontKey_ = qfont_.key() + QChar(0x1F);
        font_.name = qfont_.family().toStdString();
        font_.size = qfont_.pointSizeF();
        return true;
    }
    bool EndPainting() { return !painter_.isActive() || painter_.end(); }
    virtual void StartNextPage() = 0;

    // From now on the glyphs of every text drawn are kept with their characters, in drawing
    // order (Drawn).
    void KeepDrawnText() { keepText_ = true; }
    const std::vector<DrawnGlyph>& Drawn() const { return drawn_; }

    QPainter painter_;

  private:
    // The glyphs the painter draws for a line of text in `font`, as its own text engine
    // shapes them; `fontKey` is the font's part of the keys of shaped_.
    void KeepGlyphs(const QString& line, const QFont& font, const QString& fontKey) {
        // Row names and units come back on every page.
        const QString key = fontKey + line;
        auto shaped = shaped_.constFind(key);
        if (shaped == shaped_.cend()) shaped = shaped_.insert(key, Shape(line, font));
        drawn_.insert(drawn_.end(), shaped->begin(), shaped->end());
    }
    std::vector<DrawnGlyph> Shape(const QString& line, const QFont& font) const {
        QTextLayout layout(line, font, painter_.device());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        std::vector<DrawnGlyph> glyphs;
        // Characters that share their glyphs (a ligature) are one cluster; a cluster of
        // several glyphs stands behind its first. A character without a glyph (a tab) adds
        // nothing. The painter draws the clusters from left to right.
        struct Placed {
            std::string font;
            quint32 glyph;
            qreal x;
            bool operator==(const Placed&) const = default;
        };
        std::vector<std::pair<std::u16string, std::vector<Placed>>> clusters;
        for (qsizetype at = 0; at < line.size();) {
            const qsizetype length = line.at(at).isHighSurrogate() && at + 1 < line.size() ? 2 : 1;
            std::vector<Placed> placed;
            for (const QGlyphRun& run : layout.glyphRuns(static_cast<int>(at), static_cast<int>(length))) {
                const std::string font = FontKey(run.rawFont());
                const QList<quint32> indexes = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
                    placed.push_back({font, indexes[i], positions[i].x()});
            }
            const std::u16string characters = line.mid(at, length).toStdU16String();
            at += length;
            if (placed.empty()) continue;
            if (!clusters.empty() && clusters.back().second == placed)
                clusters.back().first += characters;
            else
                clusters.emplace_back(characters, std::move(placed));
        }
        std::stable_sort(clusters.begin(), clusters.end(), [](const auto& a, const auto& b) {
            return a.second.front().x < b.second.front().x;
        });
        for (const auto& [text, placed] : clusters)
            for (std::size_t i = 0; i < placed.size(); ++i)
                glyphs.push_back({placed[i].font, placed[i].glyph, i == 0 ? text : std::u16string()});
        return glyphs;
    }
    static std::string FontKey(const QRawFont& font) {
        return (font.familyName() + QChar(0x1F) + font.styleName()).toStdString();
    }

    double ToDots(double twips) const { return TwipsToDots(twips, dotsPerInch_); }
    double ToTwips(double dots) const { return DotsToTwips(dots, dotsPerInch_); }

    double dotsPerInch_ = 1440;
    double pageWidth_ = 0;
    double pageHeight_ = 0;
    PrintFont font_;
    QFont qfont_;
    int penWidth_ = 1;
    int page_ = 1;
    bool keepText_ = false;
    std::vector<DrawnGlyph> drawn_;
    QHash<QString, std::vector<DrawnGlyph>> shaped_;
    QString fontKey_;  // the font's part of the keys of shaped_
};

class PrinterSurface final : public PainterSurface {
  public:
    // `pdf` empty: a printer job; else the PDF under way, written by the printer under its
    // temporary name.
    PrinterSurface(std::unique_ptr<QPrinter> printer, fs::path pdfFile,
                   std::unique_ptr<rt::PendingReplacement> pdf)
        : printer_(std::move(printer)), pdfFile_(std::move(pdfFile)), pdf_(std::move(pdf)) {
        // A PDF file's text is copied and searched: its glyphs keep the text they were drawn for.
        if (pdf_) KeepDrawnText();
    }
    ~PrinterSurface() override {
        if (ended_) return;
        // Abandoned before its end: nothing half-printed or half-written stays.
        printer_->abort();
        EndPainting();
        if (pdf_) pdf_->Abandon();
    }

    bool Begin() {
        const int dpi = printer_->resolution();
        const QRect area = printer_->pageLayout().paintRectPixels(dpi);
        return PainterSurface::Begin(printer_.get(), dpi, area.width(), area.height());
    }

    bool EndDocument() override {
        if (ended_) return false;
        ended_ = true;
        const bool printed = EndPainting() && printer_->printerState() != QPrinter::Error;
        if (pdfFile_.empty()) {
            if (!printed)
                ShowPrintFailure(printer_->printerName().toStdString(),
                                 rt::MakeReason(rt::ReasonCode::kPrinterRefusedJob));
            return printed;
        }
        // Whole, and on the disk with its folder entry, before the user is told where it is.
        rt::Reason why = rt::MakeReason(rt::ReasonCode::kPagesNotDrawn);
        const bool whole = printed && PdfIsWhole(pdf_->Descriptor(), &why) &&
                           AddTextLayer(pdf_->Descriptor(), Drawn(), &why) &&
                           PdfIsWhole(pdf_->Descriptor(), &why);
        if (whole && pdf_->Commit(&why)) {
            MessageBox(ServiceMessage(ServiceText::kPrintedToPdf, pdfFile_.string()), MessageButtons::kOk,
                       MessageIcon::kInformation);
            return true;
        }
        pdf_->Abandon();
        ShowPrintFailure(pdfFile_.string(), why);
        return false;
    }

  protected:
    void StartNextPage() override { printer_->newPage(); }

  private:
    std::unique_ptr<QPrinter> printer_;
    fs::path pdfFile_;
    std::unique_ptr<rt::PendingReplacement> pdf_;
    bool ended_ = false;
};

class ImageSurface final : public PainterSurface {
  public:
    explicit ImageSurface(QImage& image) : image_(image) {}
    ~ImageSurface() override { EndPainting(); }

    bool Begin() {
        const double dpm = image_.dotsPerMeterX() > 0 ? image_.dotsPerMeterX() : 96 / 0.0254;
        if (!PainterSurface::Begin(&image_, dpm * 0.0254, image_.width(), image_.height())) return false;
        Clear();
        return true;
    }
    bool EndDocument() override { return EndPainting(); }

  protected:
    void StartNextPage() override { Clear(); }

  private:
    void Clear() { painter_.fillRect(QRect(0, 0, image_.width(), image_.height()), Qt::white); }

    QImage& image_;
};

class RecordingSurface final : public PrintSurface {
  public:
    RecordingSurface(std::shared_ptr<RecordedDocument> document, double width, double height, bool failAtEnd)
        : document_(std::move(document)), width_(width), height_(height), failAtEnd_(failAtEnd) {}

    double PageWidth() const override { return width_; }
    double PageHeight() const override { return height_; }
    void SetFont(const PrintFont& font) override { font_ = font; }
    PrintFont Font() const override { return font_; }
    double TextWidth(std::string_view text) override {
        return static_cast<double>(CodePoints(text)) * font_.size * 10;
    }
    double TextHeight(std::string_view) override { return font_.size * 24; }
    void SetPenWidth(int dots) override { penWidth_ = dots; }

    void DrawText(double x, double y, std::string_view text) override {
        PrintOp op = MakeOp(PrintOp::Kind::kText);
        op.x = x;
        op.y = y;
        op.text = std::string(text);
        op.font = font_;
        Add(std::move(op));
    }
    void DrawLine(double x1, double y1, double x2, double y2) override {
        PrintOp op = MakeOp(PrintOp::Kind::kLine);
        op.x = x1;
        op.y = y1;
        op.x2 = x2;
        op.y2 = y2;
        op.penWidth = penWidth_;
        Add(std::move(op));
    }
    void DrawImage(double x, double y, double width, double height, const PrintImage& image) override {
        PrintOp op = MakeOp(PrintOp::Kind::kImage);
        op.x = x;
        op.y = y;
        op.x2 = width;
        op.y2 = height;
        op.image = image;
        Add(std::move(op));
    }
    void DrawWidget(double x, double y, QWidget& widget) override {
        PrintOp op = MakeOp(PrintOp::Kind::kWidget);
        op.x = x;
        op.y = y;
        op.x2 = PixelsToTwips(widget.width());
        op.y2 = PixelsToTwips(widget.height());
        op.image = PrintImageOfWidget(widget);
        Add(std::move(op));
    }
    void NewPage() override {
        if (document_->ended) return;
        ++document_->pages;
        Add(MakeOp(PrintOp::Kind::kNewPage));
    }
    int Page() const override { return document_->pages; }
    bool EndDocument() override {
        if (document_->ended) return false;
        document_->ended = !failAtEnd_;
        return !failAtEnd_;
    }

  private:
    PrintOp MakeOp(PrintOp::Kind kind) const {
        PrintOp op;
        op.kind = kind;
        op.page = Page();
        return op;
    }
    void Add(PrintOp op) {
        if (!document_->ended) document_->ops.push_back(std::move(op));
    }

    std::shared_ptr<RecordedDocument> document_;
    double width_;
    double height_;
    bool failAtEnd_;
    PrintFont font_;
    int penWidth_ = 1;
};

// A free PDF name in the folder: one under which there is nothing at all, a link that leads
// nowhere included; empty when none is found.
fs::path FreePdfPath(const fs::path& folder, std::string_view documentName) {
    const std::string name = PdfFileName(documentName, QDateTime::currentMSecsSinceEpoch());
    const std::string stem = name.substr(0, name.size() - 4);
    for (int attempt = 1; attempt <= kMostPdfNameTries; ++attempt) {
        const fs::path candidate =
            folder / (attempt == 1 ? name : stem + "-" + std::to_string(attempt) + ".pdf");
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) return candidate;
    }
    return {};
}

std::unique_ptr<QPrinter> MakePdfPrinter(const fs::path& partFile) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(static_cast<int>(kPdfDotsPerInch));
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(kPdfSideMarginMillimetres, kPdfTopBottomMarginMillimetres,
                                                 kPdfSideMarginMillimetres, kPdfTopBottomMarginMillimetres),
                                       QPageLayout::Millimeter));
    printer->setOutputFileName(PathText(partFile));
    return printer;
}

std::unique_ptr<QPrinter> MakeSystemPrinter() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) info = QPrinterInfo::availablePrinters().constFirst();
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

}  // namespace

std::unique_ptr<PrintSurface> QtPrintService::BeginDocument(std::string_view documentName,
                                                            const fs::path& pdfFolder) {
    const auto fail = [](const std::string& where, const rt::Reason& why) {
        ShowPrintFailure(where, why);
        return std::unique_ptr<PrintSurface>();
    };
    // Fonts and printers need the GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return fail(std::string(documentName), rt::MakeReason(rt::ReasonCode::kNoWindowSystem));

    std::unique_ptr<QPrinter> printer;
    fs::path pdfFile;
    std::unique_ptr<rt::PendingReplacement> pdf;
    if (pdfOnly_ || QPrinterInfo::availablePrinters().isEmpty()) {
        // Every job has a name of its own, so leftovers of killed jobs are found by kind.
        rt::RemoveStaleTemporaries(pdfFolder,
                                   [](std::string_view target) { return target.ends_with(".pdf"); });
        pdfFile = FreePdfPath(pdfFolder, documentName);
        if (pdfFile.empty()) return fail(pdfFolder.string(), rt::MakeReason(rt::ReasonCode::kNoFreePdfName));
        pdf = std::make_unique<rt::PendingReplacement>();
        if (rt::Reason why; !pdf->Begin(pdfFile, &why)) return fail(pdfFile.string(), why);
        // The printer opens its file by name; the name of the descriptor the temporary file
        // was created with, so that no link or file put under the temporary name in the
        // moment between is written instead.
        printer = MakePdfPrinter(fs::path("/proc/self/fd") / std::to_string(pdf->Descriptor()));
    } else {
        printer = MakeSystemPrinter();
    }
    if (!printer->isValid())
        return fail(printer->printerName().toStdString(), rt::MakeReason(rt::ReasonCode::kPrinterUnusable));
    printer->setDocName(ToQString(documentName));
    const std::string where = pdfFile.empty() ? printer->printerName().toStdString() : pdfFile.string();
    auto surface = std::make_unique<PrinterSurface>(std::move(printer), pdfFile, std::move(pdf));
    if (!surface->Begin()) {
        surface.reset();
        return fail(where, rt::MakeReason(rt::ReasonCode::kPrinterNotStarted));
    }
    return surface;
}

std::unique_ptr<PrintSurface> RecordingPrintService::BeginDocument(std::string_view documentName,
                                                                   const fs::path& pdfFolder) {
    if (refuse) return nullptr;
    auto document = std::make_shared<RecordedDocument>();
    document->name = std::string(documentName);
    document->pdfFolder = pdfFolder;
    documents.push_back(document);
    return std::make_unique<RecordingSurface>(document, pageWidth, pageHeight, failAtEnd);
}

PrintService& CurrentPrintService() {
    PrintService* service = gCurrent.load();
    return service ? *service : QtService();
}

PrintService* SetPrintService(PrintService* service) {
    return gCurrent.exchange(service);
}

std::unique_ptr<PrintSurface> BeginPrintDocument(std::string_view documentName, const fs::path& pdfFolder) {
    return CurrentPrintService().BeginDocument(documentName, pdfFolder);
}

std::string PdfFileName(std::string_view documentName, std::int64_t msecsSinceEpoch) {
    QString stem;
    for (const QChar c : ToQString(documentName))
        stem.append(
            c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ? c : QLatin1Char('_'));
    if (stem.isEmpty()) stem = QStringLiteral("print");
    const QString time =
        QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return (stem + QLatin1Char('_') + time + QStringLiteral(".pdf")).toStdString();
}

std::unique_ptr<PrintSurface> MakeImagePrintSurface(QImage& image) {
    auto surface = std::make_unique<ImageSurface>(image);
    if (!surface->Begin()) return nullptr;
    return surface;
}

PrintImage PrintImageOfWidget(QWidget& widget) {
    const QImage picture = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    PrintImage image;
    image.width = picture.width();
    image.height = picture.height();
    image.argb.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int row = 0; row < image.height; ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        image.argb.insert(image.argb.end(), line, line + image.width);
    }
    return image;
}

bool PrintWindow(QWidget& window, std::string_view documentName, const fs::path& pdfFolder) {
    std::unique_ptr<PrintSurface> surface = BeginPrintDocument(documentName, pdfFolder);
    if (!surface) return false;
    // The paper shows what the window holds, not where the user works in it: the control
    // with the focus gives it up while the window is drawn (no focus frame, no text cursor)
    // and has it back afterwards.
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (focus && window.isAncestorOf(focus))
        focus->clearFocus();
    else
        focus = nullptr;
    surface->DrawWidget(0, 0, window);
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    return surface->EndDocument();
}

}  // namespace verko::services
