/*
 * Checks a file of fixed 400-byte records numbered from 1: how a record is laid out, how records
 * are counted and read, and how Write, Append, Update, Modify and Delete change them. Most tests
 * reach the file through Users(), which makes a new UserFile for the same path on each call, so
 * one call sees another's work only through the file. By the tests' convention record 1 holds
 * settings and notes follow it. Reading past the end gives zeros and blanks, while a refused
 * change returns false or 0, can explain itself through an rt::Reason and leaves the file as it
 * was. Deleting shifts later records down, so a record number is valid only until the next
 * deletion.
 */
#include "platform/appdata/user_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "platform/appdata/own_words.h"
#include "platform/appdata/tests/program_folder_fixture.h"
#include "platform/appdata/text_columns.h"
#include "platform/testing/nfs_like_locks.h"

namespace verko::appdata {
namespace {

using testing::ProgramFolderTest;

// Fixes the language, so that the tests can look for English phrases in a reason.
std::string English(const rt::Reason& why) {
    return ReasonText(why, WordsLanguage::kEnglish);
}

// Int1 and Int4 are not zero by default, so a record that was really read differs from the zeros
// given for a missing one; several tests below tell the two apart by these fields alone.
UserFileRecord Note(std::string_view title, std::string_view text, std::int16_t resin = 1) {
    UserFileRecord note;
    note.Int1 = resin;
    note.Int2 = 0;
    note.Int3 = 1;
    note.Int4 = -1;
    note.Title = title;
    note.Text = text;
    return note;
}

// The sizes add up as 4 x 2 + 38 + 354 = 400 bytes, with the title at offset 8 and the text at 46.
// Record numbers turn into file offsets by this size, so a change to any width makes existing
// files unreadable.
TEST(UserFileRecordLayout, FourLittleEndianIntegersThenTwoPaddedTextFields) {
    UserFileRecord record;
    record.Int1 = 0x1234;
    record.Int2 = -1;
    record.Int3 = -2;
    record.Int4 = 1;
    record.Title = "Title";
    record.Text = "line 1\r\nline 2";
    const std::string bytes = EncodeUserFileRecord(record);
    ASSERT_EQ(bytes.size(), 400u);
    // Low byte first: 0x1234 becomes 34 12 and -2 becomes FE FF. The explicit length 8 is needed
    // because the last byte is zero and would otherwise end the literal early.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x34\x12\xFF\xFF\xFE\xFF\x01\x00", 8));
    EXPECT_EQ(bytes.substr(8, 38), "Title" + std::string(33, ' '));
    EXPECT_EQ(bytes.substr(46, 354), "line 1\r\nline 2" + std::string(340, ' '));

    const UserFileRecord back = DecodeUserFileRecord(bytes);
    EXPECT_EQ(back.Int1, 0x1234);
    EXPECT_EQ(back.Int2, -1);
    EXPECT_EQ(back.Int3, -2);
    EXPECT_EQ(back.Int4, 1);
    // Decoding keeps the padding, so a title comes back 38 bytes wide. This is why later tests
    // compare with FitTextField("...", 38) and not with the bare text.
    EXPECT_EQ(back.Title, bytes.substr(8, 38));
    EXPECT_EQ(back.Text, bytes.substr(46, 354));
}

// Widths count bytes, not characters. With 37 letters in a field of 38, the two bytes of "é" no
// longer fit, so the whole character is dropped and one blank takes the free byte.
TEST(UserFileRecordLayout, LongTextsAreCutOnACharacterBoundary) {
    const struct {
        std::string text;
        std::size_t width;
        std::string field;
    } cases[] = {
        {std::string(40, 'a'), 38, std::string(38, 'a')},
        {"", 38, std::string(38, ' ')},
        // 13 characters of 3 bytes are 39 bytes: 12 fit, two blanks pad.
        {"あいうえおかきくけこさしす", 38, "あいうえおかきくけこさし  "},
        {std::string(37, 'a') + "é", 38, std::string(37, 'a') + " "},
        {std::string(353, 'b') + "日", 354, std::string(353, 'b') + " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        const std::string field = FitTextField(c.text, c.width);
        EXPECT_EQ(field, c.field) << c.text;
        // The field as a whole must be valid text, which fails if a cut leaves the first bytes of
        // a character at its end.
        EXPECT_EQ(text::ValidPrefixLength(field), field.size());
    }
}

TEST(UserFileRecordLayout, MissingZeroAndDamagedBytesReadAsFarAsTheyAreSound) {
    // No bytes at all still decode to a full record: the integers are 0 and the texts are blanks
    // at full width, not empty strings.
    const UserFileRecord empty = DecodeUserFileRecord({});
    EXPECT_EQ(empty.Int1, 0);
    EXPECT_EQ(empty.Int4, 0);
    EXPECT_EQ(empty.Title, std::string(38, ' '));
    EXPECT_EQ(empty.Text, std::string(354, ' '));

    std::string bytes(400, '\0');
    // The explicit length keeps the bytes after the first zero in the test data. "def" lies behind
    // that zero and must not appear in the title.
    bytes.replace(8, 8, std::string("abc\0def\0", 8));  // a zero byte ends the text
    bytes.replace(46, 6,
                  "xy\xE3\x81"
                  "zz");  // a cut character ends it as well
    const UserFileRecord damaged = DecodeUserFileRecord(bytes);
    EXPECT_EQ(damaged.Title, "abc" + std::string(35, ' '));
    EXPECT_EQ(damaged.Text, "xy" + std::string(352, ' '));

    // Three bytes hold Int1 (02 00) and only the low half of Int2. Filled up with zero, that half
    // reads as 255, not as -1.
    const UserFileRecord partial = DecodeUserFileRecord(std::string("\x02\x00\xFF", 3));
    EXPECT_EQ(partial.Int1, 2);
    EXPECT_EQ(partial.Int2, 0xFF);  // the missing high byte reads as zero
    EXPECT_EQ(partial.Int3, 0);
}

// Each call of Users() builds a new object, so a value seen by one call cannot come from what an
// earlier object remembered.
class UserFileTest : public ProgramFolderTest {
  protected:
    UserFile Users() const { return UserFile(PathOf(kUserFileName)); }
};

TEST_F(UserFileTest, TheRecordCountIsTheLengthOver400RoundedHalfToEven) {
    // Ties go to the even count: 200 / 400 = 0.5 gives 0, 600 / 400 = 1.5 gives 2, 1000 / 400 =
    // 2.5 gives 2 and 1400 / 400 = 3.5 gives 4. The count can thus include a last record that is
    // more than half there, and leave out a shorter one.
    const struct {
        std::size_t length;
        std::int32_t count;
    } cases[] = {{0, 0},   {199, 0}, {200, 0},  {201, 1},  {400, 1},  {599, 1},
                 {600, 2}, {800, 2}, {1000, 2}, {1001, 3}, {1400, 4}, {1000000, 2500}};
    EXPECT_EQ(Users().RecordCount(), 0);  // no file
    for (const auto& c : cases) {
        WriteFile(kUserFileName, std::string(c.length, '\0'));
        EXPECT_EQ(Users().RecordCount(), c.count) << c.length;
    }
}

// Bytes the file takes on the disk; a hole takes none.
std::uint64_t BytesOnDisk(const std::filesystem::path& path) {
    struct stat st {};
    // st_blocks counts units of 512 bytes whatever the block size of the file system. A failed
    // stat gives the largest value, so a check for few bytes on disk fails instead of passing by
    // accident.
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_blocks) * 512 : ~0ull;
}

// A file of more records than a user keeps (a hole made by truncate, or a huge file) is
// refused as damaged: read as empty, never copied by a change, which says why and names
// the bound, and left as it was; not a byte of its holes becomes data.
TEST_F(UserFileTest, AFileLongerThanTheRecordBoundIsRefusedAndLeftAsItIs) {
    constexpr std::uint64_t kBound = std::uint64_t{UserFile::kMostRecords} * 400;
    // One byte over the bound still rounds to 10000 records (4000001 / 400), so the limit has to
    // be checked on the length and not on the rounded count.
    for (const std::uint64_t size : {kBound + 1, kBound + 400, std::uint64_t{2} << 30}) {
        SCOPED_TRACE(size);
        WriteFile(kUserFileName, EncodeUserFileRecord(Note("settings", "")));
        // Growing the file this way adds a hole, so even the 2 GiB case costs almost no disk
        // space. The usage taken next is compared at the end: a copy that wrote the zeros out
        // would raise it.
        std::filesystem::resize_file(PathOf(kUserFileName), size);
        const std::uint64_t onDisk = BytesOnDisk(PathOf(kUserFileName));
        EXPECT_EQ(Users().RecordCount(), 0);
        EXPECT_EQ(Users().Read(1).Int1, 0);
        rt::Reason why;
        EXPECT_FALSE(Users().Write(1, Note("x", ""), &why));
        EXPECT_NE(English(why).find("larger than 4000000 bytes (10000 records)"), std::string::npos)
            << English(why);
        // Append returns the number of the new record, so 0 is its sign of failure.
        EXPECT_EQ(Users().Append(Note("x", ""), &why), 0);
        EXPECT_FALSE(Users().Delete(2, &why));
        EXPECT_EQ(std::filesystem::file_size(PathOf(kUserFileName)), size);
        EXPECT_EQ(BytesOnDisk(PathOf(kUserFileName)), onDisk);
        EXPECT_EQ(FileNames(), std::vector<std::string>{std::string(kUserFileName)});
    }
}

// A file of exactly the bound is read and changed, takes no further record, and its holes
// stay holes through every change.
TEST_F(UserFileTest, AtTheRecordBoundNoRecordIsAddedAndHolesStayHoles) {
    constexpr std::uint64_t kBound = std::uint64_t{UserFile::kMostRecords} * 400;
    WriteFile(kUserFileName,
              EncodeUserFileRecord(Note("settings", "")) + EncodeUserFileRecord(Note("two", "")));
    std::filesystem::resize_file(PathOf(kUserFileName), kBound);
    // A precondition of the test: where the file system stores the zeros in full, the later check
    // on disk usage could not hold.
    ASSERT_LT(BytesOnDisk(PathOf(kUserFileName)), 64u * 1024) << "the file system keeps no holes";
    EXPECT_EQ(Users().RecordCount(), UserFile::kMostRecords);
    rt::Reason why;
    EXPECT_EQ(Users().Append(Note("one too many", ""), &why), 0);
    EXPECT_EQ(English(why), "the file holds as many records as it can");
    // Writing to the number just after the last record normally adds one, so the bound must stop
    // this path as well as Append.
    EXPECT_FALSE(Users().Write(UserFile::kMostRecords + 1, Note("one too many", ""), &why));
    EXPECT_EQ(English(why), "the file holds as many records as it can");

    ASSERT_TRUE(Users().Write(1, Note("changed", ""), &why)) << English(why);
    // Record 5000 lies in the middle of the hole, so this puts data between two stretches that
    // must both stay holes when Delete moves the records behind number 2.
    ASSERT_TRUE(Users().Write(5000, Note("middle", ""), &why)) << English(why);
    ASSERT_TRUE(Users().Delete(2, &why)) << English(why);
    EXPECT_EQ(std::filesystem::file_size(PathOf(kUserFileName)), kBound - 400);
    EXPECT_EQ(Users().Read(1).Title, FitTextField("changed", 38));
    // Deleting record 2 moved record 5000 to 4999 and left 9999 records, one below the bound. That
    // is why the Append at the end succeeds again.
    EXPECT_EQ(Users().Read(4999).Title, FitTextField("middle", 38));
    EXPECT_EQ(Users().Read(2).Int1, 0);  // a hole reads as zeros
    EXPECT_EQ(Users().Read(UserFile::kMostRecords - 1).Int4, 0);
    EXPECT_LT(BytesOnDisk(PathOf(kUserFileName)), 64u * 1024);
    ASSERT_GT(Users().Append(Note("again", ""), &why), 0) << English(why);
    EXPECT_EQ(Users().RecordCount(), UserFile::kMostRecords);
}

TEST_F(UserFileTest, ReadingBeyondTheFileOrWithoutOneGivesZeros) {
    // The largest number matters for the offset: (2147483647 - 1) x 400 does not fit in 32 bits
    // and must not wrap round to a place inside a file.
    for (std::int32_t number : {1, 2, 0, -3, 2147483647}) {
        const UserFileRecord record = Users().Read(number);
        EXPECT_EQ(record.Int1, 0);
        EXPECT_EQ(record.Title, std::string(38, ' '));
    }
    EXPECT_FALSE(std::filesystem::exists(PathOf(kUserFileName)));  // reading creates nothing

    ASSERT_TRUE(Users().Write(1, Note("first", "")));
    EXPECT_EQ(Users().Read(2).Int1, 0);
    EXPECT_EQ(Users().Read(0).Int1, 0);
}

TEST_F(UserFileTest, AShortFileIsReadAsFarAsItGoes) {
    std::string bytes =
        EncodeUserFileRecord(Note("one", "text one")) + EncodeUserFileRecord(Note("two", "text two"));
    // 420 / 400 = 1.05 rounds to a count of 1, yet Read(2) still finds 20 bytes: the four integers
    // and 12 bytes of the title. Reading goes by the bytes present, not by RecordCount, and the
    // missing rest becomes blanks.
    bytes.resize(400 + 20);  // record 2 cut inside its title
    WriteFile(kUserFileName, bytes);
    EXPECT_EQ(Users().RecordCount(), 1);
    const UserFileRecord second = Users().Read(2);
    EXPECT_EQ(second.Int1, 1);
    EXPECT_EQ(second.Int4, -1);
    EXPECT_EQ(second.Title, FitTextField("two", 38));
    EXPECT_EQ(second.Text, std::string(354, ' '));
}

TEST_F(UserFileTest, WritesCreateTheFileAndTouchOnlyTheirRecord) {
    ASSERT_TRUE(Users().Write(1, Note("settings", "")));
    EXPECT_EQ(ReadFile(kUserFileName).size(), 400u);
    // Write also adds a record when the number is one past the last, which is how these tests
    // build up a file.
    ASSERT_TRUE(Users().Write(2, Note("note A", "text A")));
    ASSERT_TRUE(Users().Write(3, Note("note B", "text B")));
    EXPECT_EQ(Users().RecordCount(), 3);
    const std::string before = ReadFile(kUserFileName);

    UserFileRecord changed = Users().Read(1);
    changed.Int1 = 4;
    ASSERT_TRUE(Users().Write(1, changed));
    const std::string after = ReadFile(kUserFileName);
    // Changing record 1 must leave everything from byte 400 on identical, so the comparison covers
    // raw bytes rather than decoded fields.
    EXPECT_EQ(after.substr(400), before.substr(400));
    EXPECT_EQ(after.substr(0, 2), std::string("\x04\x00", 2));
    EXPECT_EQ(Users().Read(3).Title, FitTextField("note B", 38));
    EXPECT_EQ(FileNames(), std::vector<std::string>{std::string(kUserFileName)});  // no temporary file left
}

// Two programs adding notes at once: each note lands after the last one of the file as it
// is at that moment, so none overwrites another and none is lost.
TEST_F(UserFileTest, TwoProcessesAppendingKeepEveryNote) {
    constexpr int kEach = 300;
    ASSERT_TRUE(Users().Write(1, Note("settings", "")));
    // The child blocks on this pipe until the parent writes one byte. Without it the parent might
    // finish its notes before the child has started, and the two would hardly compete.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const auto appendAll = [&](const char* who) {
        bool ok = true;
        // Append stands before "&& ok", so it runs in every round even after a failure. Its result
        // must exceed 1 because record 1 is already taken by the settings.
        for (int i = 0; i < kEach; ++i) ok = Users().Append(Note(who + std::to_string(i), "")) > 1 && ok;
        return ok;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it never returns into the test framework, runs no exit
    // handlers and does not flush output buffers copied by fork. Its exit code carries the result
    // to the parent.
    if (child == 0) {
        char byte = 0;
        const bool started = ::read(go[0], &byte, 1) == 1;
        ::_exit(started && appendAll("child ") ? 0 : 1);
    }
    ASSERT_EQ(::write(go[1], "x", 1), 1);  // both start together
    const bool parentOk = appendAll("parent ");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(go[0]);
    ::close(go[1]);
    EXPECT_TRUE(parentOk);
    // The exit code means something only if the child ended normally, so this has to be an
    // assertion ahead of the next line.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    ASSERT_EQ(Users().RecordCount(), 1 + 2 * kEach);
    EXPECT_EQ(Users().Read(1).Title, FitTextField("settings", 38));
    // Every title carries its writer and a number, so all 600 differ. With 601 records counted,
    // 600 distinct titles leave no room for a lost or doubled note.
    std::set<std::string> titles;
    for (std::int32_t n = 2; n <= 1 + 2 * kEach; ++n) titles.insert(Users().Read(n).Title);
    EXPECT_EQ(titles.size(), 2u * kEach) << "every note once";
    EXPECT_EQ(FileNames(), std::vector<std::string>{std::string(kUserFileName)});
}

// A note changed, moved or deleted by another program after it was read is neither
// overwritten nor deleted; the file stays byte for byte as the other program left it.
TEST_F(UserFileTest, ModifyAndDeleteActOnlyOnTheNoteAsItWasShown) {
    // The function meanwhile plays the other program, between reading the note and changing it.
    // After an earlier note is deleted, note B sits at number 2 and number 3 no longer exists, so
    // the change is refused. A note added behind it moves nothing, so the change goes ahead.
    const struct {
        const char* name;
        std::function<void(const UserFile&)> meanwhile;
        bool acts;
    } cases[] = {
        {"unchanged", [](const UserFile&) {}, true},
        {"rewritten", [](const UserFile& f) { ASSERT_TRUE(f.Write(3, Note("note B2", "other"))); }, false},
        {"an earlier note deleted", [](const UserFile& f) { ASSERT_TRUE(f.Delete(2)); }, false},
        {"deleted itself, the last", [](const UserFile& f) { ASSERT_TRUE(f.Delete(3)); }, false},
        {"a note added after it", [](const UserFile& f) { ASSERT_GT(f.Append(Note("note C", "")), 0); },
         true},
    };
    for (const auto& c : cases) {
        for (const bool modify : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (modify ? ", modify" : ", delete"));
            // The file is rebuilt for each pass, since the pass before has changed it, both
            // through meanwhile and through the action itself.
            std::filesystem::remove(PathOf(kUserFileName));
            ASSERT_TRUE(Users().Write(1, Note("settings", "")));
            ASSERT_TRUE(Users().Write(2, Note("note A", "text A")));
            ASSERT_TRUE(Users().Write(3, Note("note B", "text B")));
            const UserFileRecord shown = Users().Read(3);
            c.meanwhile(Users());
            const std::string before = ReadFile(kUserFileName);
            rt::Reason why;
            // Both calls take the record as it was read along with its number. The number alone
            // would not do, because after a deletion it can belong to another note.
            const bool acted = modify ? Users().Modify(3, shown, Note("mine", "typed"), &why)
                                      : Users().Delete(3, shown, &why);
            EXPECT_EQ(acted, c.acts) << English(why);
            if (!c.acts) {
                EXPECT_NE(English(why).find("another program"), std::string::npos) << English(why);
                EXPECT_EQ(ReadFile(kUserFileName), before);
            } else if (modify) {
                EXPECT_EQ(Users().Read(3).Title, FitTextField("mine", 38));
            } else {
                // The length is compared with the one after meanwhile, so exactly one record has
                // gone even when a note was added in between.
                EXPECT_EQ(ReadFile(kUserFileName).size(), before.size() - 400);
            }
        }
    }
}

// A write may go to numbers 1 to count + 1. With no file the count is 0, so number 2 is refused;
// with one record, number 3 would leave record 2 undefined.
TEST_F(UserFileTest, AWriteThatWouldLeaveAGapOrHasNoNumberIsRefused) {
    rt::Reason why;
    EXPECT_FALSE(Users().Write(2, Note("x", ""), &why));
    EXPECT_EQ(why, rt::NumberReason(rt::ReasonCode::kRecordOutside, 2));
    // The refusal must come before the file is created, or a failed write would leave an empty
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(PathOf(kUserFileName)));
    ASSERT_TRUE(Users().Write(1, Note("x", "")));
    EXPECT_FALSE(Users().Write(3, Note("x", "")));
    EXPECT_FALSE(Users().Write(0, Note("x", "")));
    EXPECT_FALSE(Users().Write(-1, Note("x", "")));
    EXPECT_EQ(Users().RecordCount(), 1);
}

// Where the file system takes no lock (NFS refuses one on a file open for reading), every
// change still goes ahead, as before there were locks, rather than blame another program.
TEST_F(UserFileTest, ChangesGoAheadWhereTheFileSystemTakesNoLock) {
    // A named variable, so that it lasts to the end of the test and covers every change below.
    const verko::testing::NfsLikeLocks nfs;
    rt::Reason why;
    EXPECT_TRUE(Users().Write(1, Note("settings", ""), &why)) << English(why);  // no file yet: the folder
    ASSERT_EQ(Users().RecordCount(), 1);
    {
        // Proves that locks are really refused here; if the lock were granted, the changes below
        // would pass without showing anything. LOCK_NB makes the attempt return at once instead of
        // waiting.
        const int readOnly = ::open(PathOf(kUserFileName).c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_NE(::flock(readOnly, LOCK_EX | LOCK_NB), 0) << "the file must refuse its lock here";
        ::close(readOnly);
    }
    EXPECT_EQ(Users().Append(Note("note A", "text A"), &why), 2) << English(why);
    // Update hands the stored record to the function and writes back what the function leaves in
    // it; the check of Int3 at the end reads this change from the file.
    EXPECT_TRUE(Users().Update(
        1, [](UserFileRecord& r) { r.Int3 = -1; }, &why))
        << English(why);
    EXPECT_TRUE(Users().Modify(2, Users().Read(2), Note("note B", "text B"), &why)) << English(why);
    EXPECT_EQ(Users().Append(Note("note C", ""), &why), 3) << English(why);
    EXPECT_TRUE(Users().Delete(2, &why)) << English(why);
    ASSERT_EQ(Users().RecordCount(), 2);
    EXPECT_EQ(Users().Read(1).Int3, -1);
    EXPECT_EQ(Users().Read(2).Title, FitTextField("note C", 38));
}

TEST_F(UserFileTest, DeletingANoteMovesTheLaterOnesDown) {
    ASSERT_TRUE(Users().Write(1, Note("settings", "")));
    ASSERT_TRUE(Users().Write(2, Note("note A", "text A")));
    ASSERT_TRUE(Users().Write(3, Note("note B", "text B")));
    ASSERT_TRUE(Users().Write(4, Note("note C", "text C")));
    ASSERT_TRUE(Users().Delete(2));
    EXPECT_EQ(Users().RecordCount(), 3);
    EXPECT_EQ(Users().Read(1).Title, FitTextField("settings", 38));
    EXPECT_EQ(Users().Read(2).Title, FitTextField("note B", 38));
    // The text is checked here and the title above, since a record has to move as a whole.
    EXPECT_EQ(Users().Read(3).Text, FitTextField("text C", 354));
    // Number 4 existed before the deletion but now lies past the end, so it is refused like number
    // 0. Deleting 3, the last one, has nothing to move and only shortens the file.
    EXPECT_FALSE(Users().Delete(4));
    EXPECT_FALSE(Users().Delete(0));
    ASSERT_TRUE(Users().Delete(3));
    EXPECT_EQ(Users().RecordCount(), 2);
    EXPECT_EQ(FileNames(), std::vector<std::string>{std::string(kUserFileName)});
}

// A file of a foreign writer, or one cut short, may end in a partial record: deleting a
// record must move it down with the rest, never drop it.
TEST_F(UserFileTest, DeletingARecordKeepsAPartialRecordAtTheEnd) {
    const std::string one = EncodeUserFileRecord(Note("one", "1"));
    const std::string two = EncodeUserFileRecord(Note("two", "2"));
    // At 150 bytes the tail is less than half a record, so RecordCount leaves it out: 950 / 400 =
    // 2.375 gives 2. A deletion that copied only counted records would lose it.
    const std::string tail = EncodeUserFileRecord(Note("tail", "cut")).substr(0, 150);
    // In the last case three tails make 450 bytes, so 1250 / 400 = 3.125 counts 3 records. Record
    // 3 covers the first 400 of those bytes, two tails and 100 bytes of the third, and deleting it
    // leaves the final 50.
    const struct {
        const char* name;
        std::string file;
        std::int32_t number;
        std::string left;
    } cases[] = {
        {"tail after one record", one + tail.substr(0, 50), 1, tail.substr(0, 50)},
        {"tail after two, first deleted", one + two + tail, 1, two + tail},
        {"tail after two, second deleted", one + two + tail, 2, one + tail},
        {"tail beyond the last counted record", one + two + tail + tail + tail, 3,
         one + two + tail.substr(100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(kUserFileName, c.file);
        rt::Reason why;
        ASSERT_TRUE(Users().Delete(c.number, &why)) << English(why);
        EXPECT_EQ(ReadFile(kUserFileName), c.left);
    }
}

TEST_F(UserFileTest, ASpecialFileIsNeitherReadNorReplaced) {
    ASSERT_EQ(::mkfifo(PathOf(kUserFileName).c_str(), 0600), 0);
    EXPECT_EQ(Users().Read(1).Int1, 0);  // returns at once instead of waiting for a writer
    rt::Reason why;
    EXPECT_FALSE(Users().Write(1, Note("x", ""), &why));
    EXPECT_NE(English(why).find("not a regular file"), std::string::npos) << English(why);
    EXPECT_FALSE(Users().Delete(1));
    // The pipe has to go first, because the link below takes the same name.
    std::filesystem::remove(PathOf(kUserFileName));

    // /dev/zero never ends, so a read without a check of the file type would not stop. The type
    // that counts is that of the link's target.
    std::filesystem::create_symlink("/dev/zero", PathOf(kUserFileName));
    EXPECT_EQ(Users().RecordCount(), 0);
    EXPECT_FALSE(Users().Write(1, Note("x", ""), &why));
    // Putting a new file under this name would have replaced the link with a regular file, so the
    // link still being there shows that the refused write changed nothing.
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf(kUserFileName)));
    EXPECT_EQ(FileNames(), std::vector<std::string>{std::string(kUserFileName)});
}

}  // namespace
}  // namespace verko::appdata
