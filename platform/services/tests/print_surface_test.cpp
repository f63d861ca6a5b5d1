#include "platform/services/print_surface.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/message_service.h"
#include "platform/services/pdf_text_layer.h"
#include "platform/testing/file_modes.h"
#include "platform/testing/qt_application.h"
#include "platform/testing/write_limit.h"

using namespace verko::services;
namespace fs = std::filesystem;

namespace {

std::int64_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toMSecsSinceEpoch();
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    return files;
}

// Dark pixels of an image inside a rectangle of pixels.
int DarkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
}

// The text that pdftotext reads from a PDF file, in the order it was drawn.
std::string PdfText(const fs::path& file) {
    QProcess process;
    process.start("pdftotext", {"-raw", QString::fromStdString(file.string()), "-"});
    if (!process.waitForFinished(30000)) return {};
    return process.readAllStandardOutput().toStdString();
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        verko::testing::TestApplication();
        ASSERT_TRUE(temp.isValid());
        folder = temp.path().toStdString();
    }
    QTemporaryDir temp;
    fs::path folder;
    RecordingMessageService messages;
    ScopedMessageService scoped{messages};
};

}  // namespace

TEST(PdfFileName, DocumentNameAndLocalTime) {
    const std::int64_t when = LocalTime(2024, 3, 9, 7, 5, 42);
    EXPECT_EQ(PdfFileName("tarvel", when), "tarvel_20240309-070542.pdf");
    EXPECT_EQ(PdfFileName("result table/1 v2.0", when), "result_table_1_v2_0_20240309-070542.pdf");
    EXPECT_EQ(PdfFileName("", when), "print_20240309-070542.pdf");
    EXPECT_EQ(PdfFileName("計算結果", when), "計算結果_20240309-070542.pdf");
}

TEST_F(PrintTest, TheRecordingServiceKeepsWhatWasDrawnPageByPage) {
    RecordingPrintService recording;
    ScopedPrintService scopedPrint(recording);
    std::unique_ptr<PrintSurface> surface = BeginPrintDocument("report", folder);
    ASSERT_TRUE(surface);
    PrintFont font;
    font.size = 10.5;
    surface->SetFont(font);
    EXPECT_DOUBLE_EQ(surface->TextWidth("冷凍能力 kW"), 7 * 105);  // code points x size x 10
    EXPECT_DOUBLE_EQ(surface->TextHeight("x"), 252);
    surface->SetPenWidth(3);
    surface->DrawText(1500, 800, "caption");
    surface->DrawLine(1500, 1100, 10000, 1100);
    surface->NewPage();
    surface->DrawText(1500, 800, "page 2");
    EXPECT_EQ(surface->Page(), 2);
    ASSERT_TRUE(surface->EndDocument());
    surface->DrawText(0, 0, "after the end");  // ignored

    ASSERT_EQ(recording.documents.size(), 1u);
    const RecordedDocument& document = *recording.documents[0];
    EXPECT_EQ(document.name, "report");
    EXPECT_EQ(document.pdfFolder, folder);
    EXPECT_TRUE(document.ended);
    EXPECT_EQ(document.pages, 2);
    ASSERT_EQ(document.ops.size(), 4u);
    EXPECT_EQ(document.ops[0].text, "caption");
    EXPECT_DOUBLE_EQ(document.ops[0].font.size, 10.5);
    EXPECT_EQ(document.ops[1].kind, PrintOp::Kind::kLine);
    EXPECT_EQ(document.ops[1].penWidth, 3);
    EXPECT_DOUBLE_EQ(document.ops[1].x2, 10000);
    EXPECT_EQ(document.ops[2].kind, PrintOp::Kind::kNewPage);
    EXPECT_EQ(document.ops[3].page, 2);

    recording.refuse = true;
    EXPECT_FALSE(BeginPrintDocument("report", folder));
}

TEST_F(PrintTest, WithoutAPrinterTheJobBecomesAPdfFileInTheFolderAndTheUserIsTold) {
    QtPrintService qt(/*pdfOnly=*/true);
    std::unique_ptr<PrintSurface> surface = qt.BeginDocument("tarvel report", folder);
    ASSERT_TRUE(surface);
    // A4 (595 x 842 points as Qt holds it, 20 twips a point) less two 6.35 mm (360 twip)
    // margins across and two 1/6 inch (240 twip) margins down.
    EXPECT_NEAR(surface->PageWidth(), 11900 - 720, 3);
    EXPECT_NEAR(surface->PageHeight(), 16840 - 480, 3);
    PrintFont font;
    font.name = "Noto Sans CJK JP";
    font.size = 10.5;
    surface->SetFont(font);
    EXPECT_GT(surface->TextWidth("冷凍能力"), surface->TextWidth("kW"));
    EXPECT_NEAR(surface->TextHeight("x"), 10.5 * 20 * 1.45, 10.5 * 20 * 0.3);  // about one line
    surface->DrawText(1500, 800, "冷凍能力");
    surface->DrawLine(1500, 1200, 10000, 1200);
    surface->NewPage();
    surface->DrawText(1500, 800, "2");
    // Until the end only the temporary file exists, under a name nobody can foresee.
    const std::vector<fs::path> during = FilesIn(folder);
    ASSERT_EQ(during.size(), 1u);
    const std::string partName = during[0].filename().string();
    EXPECT_NE(partName.find(".pdf.~"), std::string::npos) << partName;
    EXPECT_EQ(partName.size() - partName.find(".pdf.~"), 6u + 16u) << partName;
    ASSERT_TRUE(surface->EndDocument());

    const std::vector<fs::path> files = FilesIn(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".pdf");
    EXPECT_EQ(files[0].filename().string().rfind("tarvel_report_", 0), 0u);
    std::ifstream in(files[0], std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(files[0].string()), std::string::npos);
}

TEST_F(PrintTest, AnAbandonedDocumentLeavesNoFileAndASecondJobGetsItsOwnName) {
    QtPrintService qt(true);
    // What a killed job left behind goes with the next job; a finished PDF stays.
    std::ofstream(folder / "job_20240101-120000.pdf.~0123456789abcdef") << "half";
    std::ofstream(folder / "job_20240101-120000.pdf") << "%PDF-";
    {
        std::unique_ptr<PrintSurface> surface = qt.BeginDocument("job", folder);
        ASSERT_TRUE(surface);
    }
    ASSERT_EQ(FilesIn(folder).size(), 1u);
    EXPECT_EQ(FilesIn(folder)[0].filename(), "job_20240101-120000.pdf");
    fs::remove(folder / "job_20240101-120000.pdf");
    {
        std::unique_ptr<PrintSurface> surface = qt.BeginDocument("job", folder);
        ASSERT_TRUE(surface);
        surface->DrawText(0, 0, "never finished");
    }
    EXPECT_TRUE(FilesIn(folder).empty());
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<PrintSurface> surface = qt.BeginDocument("job", folder);
        ASSERT_TRUE(surface);
        ASSERT_TRUE(surface->EndDocument());
        EXPECT_FALSE(surface->EndDocument());  // only once
    }
    EXPECT_EQ(FilesIn(folder).size(), 2u);
}

TEST_F(PrintTest, AFolderThatCannotTakeTheFileGivesAMessageAndNoDocument) {
    QtPrintService qt(true);
    EXPECT_FALSE(qt.BeginDocument("job", folder / "missing" / "deeper"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Printing failed"), std::string::npos);
    // The message says why as well as where.
    EXPECT_NE(messages.shown[0].text.find("cannot create a temporary file: No such file or directory"),
              std::string::npos)
        << messages.shown[0].text;
}

// A name that is taken is skipped whatever stands there: a link that leads nowhere, a link
// to a file, a folder or a FIFO. (A link that leads nowhere once made every print fail.)
TEST_F(PrintTest, ThePdfGoesToTheFirstNameUnderWhichThereIsNothing) {
    QtPrintService qt(true);
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    for (std::int64_t second = 0; second < 5; ++second) {
        const std::string name = PdfFileName("job", now + second * 1000);
        const std::string stem = name.substr(0, name.size() - 4);
        if (fs::exists(fs::symlink_status(folder / name))) continue;
        fs::create_symlink("nowhere/at/all.pdf", folder / name);
        fs::create_symlink(name, folder / (stem + "-2.pdf"));
        fs::create_directory(folder / (stem + "-3.pdf"));
        ASSERT_EQ(::mkfifo((folder / (stem + "-4.pdf")).c_str(), 0600), 0);
    }
    const std::size_t planted = FilesIn(folder).size();
    std::unique_ptr<PrintSurface> surface = qt.BeginDocument("job", folder);
    ASSERT_TRUE(surface) << (messages.shown.empty() ? "" : messages.shown[0].text);
    surface->DrawText(0, 0, "page");
    ASSERT_TRUE(surface->EndDocument());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("-5.pdf"), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(FilesIn(folder).size(), planted + 1);
    for (const fs::path& file : FilesIn(folder)) {
        if (file.filename().string().ends_with("-5.pdf")) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        }
    }
}

// The printer says nothing of a write that failed; a PDF that could not be written whole (a
// full disk: a file cut at 0, 4096 or 24576 bytes) is no saved print: the print fails with
// its message and no file stays.
TEST_F(PrintTest, APdfThatCouldNotBeWrittenWholeFailsAndLeavesNoFile) {
    QtPrintService qt(true);
    for (const std::uint64_t room : {std::uint64_t{0}, std::uint64_t{4096}, std::uint64_t{24576}}) {
        SCOPED_TRACE(room);
        messages.shown.clear();
        std::unique_ptr<PrintSurface> surface = qt.BeginDocument("full disk", folder);
        ASSERT_TRUE(surface);
        PrintFont font;
        font.name = "Noto Sans CJK JP";
        font.size = 10.5;
        surface->SetFont(font);
        // Pages of many different characters, so that the file is larger than the room.
        char32_t character = U'\u4e00';
        for (int page = 1; page <= 4; ++page) {
            if (page > 1) surface->NewPage();
            for (int line = 0; line < 40; ++line) {
                QString text;
                for (int i = 0; i < 20; ++i) text.append(QString::fromUcs4(&++character, 1));
                surface->DrawText(1500, 800 + line * 300, text.toStdString());
            }
        }
        bool ended = false;
        {
            const verko::testing::ScopedFileSizeLimit disk(room);
            ended = surface->EndDocument();
        }
        EXPECT_FALSE(ended);
        ASSERT_EQ(messages.shown.size(), 1u);
        const std::string& text = messages.shown[0].text;
        EXPECT_NE(text.find("Printing failed"), std::string::npos) << text;
        EXPECT_NE(text.find("full_disk_"), std::string::npos) << text;
        EXPECT_NE(text.find("the file could not be written whole: " + std::string(std::strerror(EFBIG))),
                  std::string::npos)
            << text;
        EXPECT_TRUE(FilesIn(folder).empty());
    }
    // With room enough the same print is saved, readable by every user of the folder.
    const verko::testing::ScopedUmask privateUmask(077);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    std::unique_ptr<PrintSurface> surface = qt.BeginDocument("full disk", folder);
    ASSERT_TRUE(surface);
    surface->DrawText(1500, 800, "冷凍能力");
    messages.shown.clear();
    ASSERT_TRUE(surface->EndDocument());
    ASSERT_EQ(FilesIn(folder).size(), 1u);
    EXPECT_EQ(verko::testing::ModeOf(FilesIn(folder)[0]), 0644u);
}

// Whatever room the disk has, a print ends either with the whole PDF file, its text the text
// drawn, or with the failure and its reason and no file: also where the printer's file fits
// and the text that follows it does not.
TEST_F(PrintTest, AFullDiskAtAnyPointGivesTheWholeFileWithItsTextOrTheFailure) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QtPrintService qt(true);
    const std::vector<std::string> lines{"Model N160VL*-M", "VERKON 4.11p", "能力 力"};
    std::string drawnText;
    for (const std::string& line : lines) drawnText += line + "\n";
    const auto print = [&](std::optional<std::uint64_t> room) {
        std::unique_ptr<PrintSurface> surface = qt.BeginDocument("full disk", folder);
        if (!surface) return false;
        PrintFont font;
        font.name = "Noto Sans CJK JP";
        surface->SetFont(font);
        for (std::size_t i = 0; i < lines.size(); ++i)
            surface->DrawText(1500, 800 + 400 * static_cast<double>(i), lines[i]);
        std::optional<verko::testing::ScopedFileSizeLimit> disk;
        if (room) disk.emplace(*room);
        return surface->EndDocument();
    };
    ASSERT_TRUE(print(std::nullopt));
    ASSERT_EQ(FilesIn(folder).size(), 1u);
    const std::string saved = FileBytes(FilesIn(folder)[0]);
    fs::remove(FilesIn(folder)[0]);

    for (const std::uint64_t room : verko::testing::PdfWriteFailurePoints(saved, 4096)) {
        SCOPED_TRACE(room);
        messages.shown.clear();
        const bool printed = print(room);
        ASSERT_EQ(messages.shown.size(), 1u);
        const std::string& text = messages.shown[0].text;
        if (room < saved.size()) {
            EXPECT_FALSE(printed);
            EXPECT_NE(text.find("the file could not be written whole: " + std::string(std::strerror(EFBIG))),
                      std::string::npos)
                << text;
            EXPECT_TRUE(FilesIn(folder).empty()) << "a file or its temporary stays";
        } else {
            EXPECT_TRUE(printed) << text;
            ASSERT_EQ(FilesIn(folder).size(), 1u);
            EXPECT_EQ(PdfText(FilesIn(folder)[0]), drawnText + "\f");
            fs::remove(FilesIn(folder)[0]);
        }
    }
}

// What a reader copies or searches in a PDF file is the text drawn, also where the font
// draws the digits of a Latin word with glyphs of their own, joins letters into one glyph,
// shares a glyph between two characters (the ideograph and the radical of "力", the blank
// and the tab), or lacks a character that another font then draws.
TEST_F(PrintTest, APdfFilesTextIsTheTextDrawn) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QtPrintService qt(true);
    std::unique_ptr<PrintSurface> surface = qt.BeginDocument("text", folder);
    ASSERT_TRUE(surface);
    PrintFont font;
    font.name = "Noto Sans CJK JP";
    font.size = 10;
    surface->SetFont(font);
    const std::vector<std::string> first{"Model N160VL*-M",     "VERKON 4.11p",  "[m3/h] 622",
                                         "Coefficient of flow", "吸込圧力 比熱", "Ա12"};
    for (std::size_t i = 0; i < first.size(); ++i)
        surface->DrawText(1500, 800 + 400 * static_cast<double>(i), first[i]);
    surface->NewPage();
    font.size = 6;
    surface->SetFont(font);
    surface->DrawText(1500, 800, "2/2 office");
    ASSERT_TRUE(surface->EndDocument());
    const std::vector<fs::path> files = FilesIn(folder);
    ASSERT_EQ(files.size(), 1u);
    std::string expected;
    for (const std::string& line : first) expected += line + "\n";
    EXPECT_EQ(PdfText(files[0]), expected + "\f2/2 office\n\f");
}

// The text of a file is only written again when its glyphs are the glyphs drawn, one for
// one: a file of another make, or a record that does not match, leaves the file as it is.
TEST_F(PrintTest, APdfsTextIsOnlyRewrittenFromTheGlyphsItShows) {
    const fs::path file = folder / "plain.pdf";
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        QPainter painter(&printer);
        painter.setFont(QFont("Noto Sans CJK JP", 10));
        painter.drawText(QPointF(100, 100), "11");
    }
    const std::string pdf = FileBytes(file);
    ASSERT_TRUE(pdf.starts_with("%PDF-"));
    const QList<quint32> one = QRawFont::fromFont(QFont("Noto Sans CJK JP", 10)).glyphIndexesForString("1");
    ASSERT_EQ(one.size(), 1);
    const std::string noto = "Noto Sans CJK JP\x1fRegular";
    const DrawnGlyph digit{noto, one[0], u"1"};

    EXPECT_EQ(PdfTextLayerUpdate(pdf, {digit}), "") << "one glyph short";
    EXPECT_EQ(PdfTextLayerUpdate(pdf, {digit, DrawnGlyph{noto, one[0] + 1, u"1"}}), "")
        << "two glyphs for one";
    EXPECT_EQ(PdfTextLayerUpdate(pdf, {digit, DrawnGlyph{"another font", one[0], u"1"}}), "") << "two fonts";
    EXPECT_EQ(PdfTextLayerUpdate("no PDF", {digit, digit}), "");

    const std::string update = PdfTextLayerUpdate(pdf, {DrawnGlyph{noto, one[0], u"7"}, digit});
    ASSERT_FALSE(update.empty());
    std::ofstream(file, std::ios::binary | std::ios::app) << update;
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        EXPECT_EQ(PdfText(file), "77\n\f") << "the first text of a glyph stands for it";
    }
    EXPECT_EQ(PdfTextLayerUpdate(pdf + update, {digit, digit}), "") << "an update is made once";
}

// A print onto a file system that is really full names the system's reason. Mounting takes the
// superuser: the file system is mounted in a mount namespace of the test's own, which goes with
// the test's process; elsewhere the test is skipped.
TEST_F(PrintTest, APrintOntoAFullFileSystemSaysNoSpaceIsLeft) {
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "mounting a file system takes the superuser";
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k"), 0) << std::strerror(errno);
    const std::shared_ptr<void> unmount(nullptr, [&disk](void*) { ::umount(disk.c_str()); });
    QtPrintService qt(true);
    std::unique_ptr<PrintSurface> surface = qt.BeginDocument("full disk", disk);
    ASSERT_TRUE(surface);
    PrintFont font;
    font.name = "Noto Sans CJK JP";
    font.size = 10.5;
    surface->SetFont(font);
    char32_t character = U'\u4e00';
    for (int line = 0; line < 40; ++line) {
        QString text;
        for (int i = 0; i < 20; ++i) text.append(QString::fromUcs4(&++character, 1));
        surface->DrawText(1500, 800 + line * 300, text.toStdString());
    }
    EXPECT_FALSE(surface->EndDocument());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("the file could not be written whole: " +
                                          std::string(std::strerror(ENOSPC))),
              std::string::npos)
        << messages.shown[0].text;
    EXPECT_TRUE(FilesIn(disk).empty());
}

TEST_F(PrintTest, TheImageSurfaceDrawsAtTwipPositions) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dpi: 15 twips a pixel
    image.setDotsPerMeterY(3780);
    image.fill(Qt::red);
    std::unique_ptr<PrintSurface> surface = MakeImagePrintSurface(image);
    ASSERT_TRUE(surface);
    EXPECT_NEAR(surface->PageWidth(), 6000, 1);
    EXPECT_NEAR(surface->PageHeight(), 4500, 1);
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));  // a fresh page is white

    surface->SetPenWidth(1);
    surface->DrawLine(750, 1500, 3750, 1500);  // pixels 50..250 on row 100
    PrintFont font;
    font.name = "DejaVu Sans";
    font.size = 20;
    surface->SetFont(font);
    surface->DrawText(1500, 2250, "VERKO");  // from pixel (100, 150) down and right
    // Positions that are no numbers are left out rather than drawn somewhere.
    surface->DrawLine(std::nan(""), 0, 1e300, 0);
    surface->DrawText(HUGE_VAL, 0, "lost");
    ASSERT_TRUE(surface->EndDocument());

    EXPECT_GT(DarkPixels(image, QRect(60, 99, 180, 3)), 150);
    EXPECT_EQ(DarkPixels(image, QRect(0, 0, 400, 95)), 0);
    const int textWidthPixels = static_cast<int>(surface->TextWidth("VERKO") / 15);
    EXPECT_GT(DarkPixels(image, QRect(100, 150, textWidthPixels, 40)), 50);
    EXPECT_EQ(DarkPixels(image, QRect(0, 150, 95, 150)), 0);  // nothing left of the text
}

TEST_F(PrintTest, AWindowGoesOnOnePageAtItsScreenSize) {
    RecordingPrintService recording;
    ScopedPrintService scopedPrint(recording);
    QLabel window("torque");
    window.resize(200, 100);
    const PrintImage image = PrintImageOfWidget(window);
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.argb.size(), 200u * 100u);

    ASSERT_TRUE(PrintWindow(window, "torque", folder));
    ASSERT_EQ(recording.documents.size(), 1u);
    const RecordedDocument& document = *recording.documents[0];
    ASSERT_EQ(document.ops.size(), 1u);
    EXPECT_EQ(document.ops[0].kind, PrintOp::Kind::kWidget);
    EXPECT_DOUBLE_EQ(document.ops[0].x2, 3000);
    EXPECT_DOUBLE_EQ(document.ops[0].y2, 1500);
    EXPECT_EQ(document.ops[0].image.argb, image.argb);
    EXPECT_TRUE(document.ended);
}

// A widget paints itself at the surface's resolution, a pixel of the screen 15 twips on paper:
// on a 600 dpi page a square of 50 x 20 pixels is 312.5 x 125 dots, its edges sharp.
TEST_F(PrintTest, AWidgetIsDrawnAtTheDevicesResolutionAtItsScreenSize) {
    class Square final : public QWidget {
      protected:
        void paintEvent(QPaintEvent*) override {
            QPainter painter(this);
            painter.fillRect(rect(), Qt::white);
            painter.fillRect(QRect(10, 20, 50, 20), Qt::black);
        }
    } square;
    square.resize(100, 60);
    QImage image(1500, 1000, QImage::Format_RGB32);
    image.setDotsPerMeterX(23622);  // 600 dpi
    image.setDotsPerMeterY(23622);
    std::unique_ptr<PrintSurface> surface = MakeImagePrintSurface(image);
    ASSERT_TRUE(surface);
    surface->DrawWidget(1500, 750, square);
    ASSERT_TRUE(surface->EndDocument());
    // (1500 + 10 x 15) twips = 687.5 dots ... (750 + 40 x 15) twips = 562.5 dots.
    QRect dark;
    int grey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int level = qGray(image.pixel(x, y));
            if (level < 128) dark |= QRect(x, y, 1, 1);
            if (level > 0 && level < 255) ++grey;
        }
    EXPECT_NEAR(dark.left(), 687.5, 1);
    EXPECT_NEAR(dark.top(), 437.5, 1);
    EXPECT_NEAR(dark.right() + 1, 1000, 1);
    EXPECT_NEAR(dark.bottom() + 1, 562.5, 1);
    EXPECT_LE(grey, 2 * (312 + 125) + 4) << "edges one dot wide at most";
}

// The texts of a widget in a PDF file are texts a reader finds and copies as they show,
// also where the font gives a glyph of its own to the digits of a Latin word or shares one
// between two characters.
TEST_F(PrintTest, AWidgetsTextsInAPdfAreTheTextsItShows) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QWidget window;
    window.resize(400, 100);
    QLabel model("機種 N160VL*-M", &window);
    QLabel version("VERKON 4.11p 力 [m3/h]", &window);
    for (QLabel* label : {&model, &version}) label->setFont(QFont("Noto Sans CJK JP", 9));
    model.setGeometry(10, 10, 380, 30);
    version.setGeometry(10, 50, 380, 30);
    QtPrintService qt(true);
    ScopedPrintService scopedPrint(qt);
    ASSERT_TRUE(PrintWindow(window, "window", folder));
    const std::vector<fs::path> files = FilesIn(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(PdfText(files[0]), "機種 N160VL*-M\nVERKON 4.11p 力 [m3/h]\n\f");
}
