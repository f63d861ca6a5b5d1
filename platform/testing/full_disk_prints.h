#pragma once
// A print into a PDF file on a disk that is full at any point of the file's writing: it ends
// either with the whole file, whose text (as pdftotext reads it) holds what was printed, or
// with the print-failed message and its reason and no file, nor its temporary, in the folder.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/appdata/own_words.h"
#include "platform/services/message_service.h"
#include "platform/services/service_texts.h"
#include "platform/testing/write_limit.h"

namespace verko::testing {

// Makes the print `print` (a PDF file in `folder`, its messages recorded by `messages`) once
// with room enough, then with the room of every point of PdfWriteFailurePoints(step), and
// checks each outcome: below the whole file's size the failure, from it on the file with
// every text of `printed` (blanks and line ends read as one blank).
inline void ExpectWholePdfOrFailureAtEveryRoom(const std::filesystem::path& folder,
                                               services::RecordingMessageService& messages,
                                               const std::function<void()>& print,
                                               const std::vector<std::string>& printed,
                                               std::uint64_t step = 4096) {
    const auto pdfFiles = [&folder] {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".pdf") != std::string::npos)
                files.push_back(entry.path());
        return files;
    };
    const auto oneBlank = [](const QString& text) {
        return QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    };
    const auto printOnce = [&](std::optional<std::uint64_t> room) {
        messages.shown.clear();
        std::optional<ScopedFileSizeLimit> disk;
        if (room) disk.emplace(*room);
        print();
    };
    printOnce(std::nullopt);
    ASSERT_EQ(pdfFiles().size(), 1u) << "no PDF file with room enough";
    std::ifstream in(pdfFiles()[0], std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), {});
    in.close();
    std::filesystem::remove(pdfFiles()[0]);

    for (const std::uint64_t room : PdfWriteFailurePoints(saved, step)) {
        SCOPED_TRACE("room " + std::to_string(room) + " of " + std::to_string(saved.size()) + " bytes");
        printOnce(room);
        ASSERT_EQ(messages.shown.size(), 1u);
        const std::string& text = messages.shown[0].text;
        if (room < saved.size()) {
            // The print-failed message of the display language, with the reason in it too. The
            // writes that failed past the limit say "File too large" as a full disk says "No space
            // left on device".
            EXPECT_EQ(text.rfind(services::ServiceMessage(services::ServiceText::kPrintFailed, ""), 0), 0u)
                << text;
            EXPECT_NE(
                text.find(appdata::ReasonText(rt::SystemReason(rt::ReasonCode::kNotWrittenWhole, EFBIG))),
                std::string::npos)
                << text;
            EXPECT_TRUE(pdfFiles().empty()) << "a file or its temporary stays";
            continue;
        }
        ASSERT_EQ(pdfFiles().size(), 1u) << text;
        QProcess reader;
        reader.start(
            QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QString::fromStdString(pdfFiles()[0].string()), QStringLiteral("-")});
        ASSERT_TRUE(reader.waitForFinished(30000));
        const QString pages = oneBlank(QString::fromUtf8(reader.readAllStandardOutput()));
        for (const std::string& expected : printed)
            EXPECT_TRUE(pages.contains(oneBlank(QString::fromStdString(expected)))) << expected << "\n"
                                                                                    << pages.toStdString();
        std::filesystem::remove(pdfFiles()[0]);
    }
}

}  // namespace verko::testing
