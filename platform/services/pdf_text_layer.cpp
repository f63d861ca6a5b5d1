/*
 * Makes the bytes that, appended to a PDF, replace the ToUnicode maps of its fonts with maps built
 * from the glyphs the caller drew. PdfFile finds the objects through the cross-reference table and
 * reads them with Reader. ShownGlyphs then walks the pages and lists the character codes in the
 * order the content shows them. The n-th code is paired with the n-th drawn glyph, so both lists
 * must have the same length and agree throughout. Whatever cannot be read or matched ends in an
 * empty string, never in a partial update. The parser keeps views into the caller's bytes, which
 * must stay alive and unchanged meanwhile.
 */
#include "platform/services/pdf_text_layer.h"

#include <QByteArray>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace verko::services {

namespace {

// Bounds that no file of Qt's engine comes near: deeper nesting, more objects or pages, or
// a longer stream is not taken apart.
constexpr int kMostDepth = 32;
// Tested against first number plus count of a table section before its entries are read, so a huge
// count is refused before the loop starts.
constexpr long long kMostObjects = 10'000'000;
constexpr std::size_t kMostPages = 100'000;
constexpr long long kMostInflatedBytes = 256LL << 20;
// A map section holds at most this many entries (the limit of the CMap syntax).
constexpr std::size_t kMostEntriesASection = 100;

// ---- The PDF syntax: values, and a reader of them ---------------------------------------

struct PdfEntry;

// The kind decides which of the fields carry meaning; the others keep their defaults. PdfEntry
// holds a PdfValue and can only be completed after this type, which is why Get is defined below
// it.
struct PdfValue {
    enum class Kind { kNumber, kName, kString, kRef, kArray, kDict, kKeyword };
    Kind kind = Kind::kKeyword;
    double number = 0;
    // The object number alone; the generation is read past and dropped.
    long long ref = 0;
    std::string text;  // a name without its '/', a string's bytes, a keyword
    std::vector<PdfValue> items;
    std::vector<PdfEntry> entries;  // of a dictionary, in the file's order

    const PdfValue* Get(std::string_view key) const;
    bool IsName(std::string_view name) const { return kind == Kind::kName && text == name; }
};

struct PdfEntry {
    std::string name;
    PdfValue value;
};

// Gives nothing for a value that is no dictionary, so callers need only one null test. Of
// duplicate keys the first counts. The pointer leads into this value's entries and is good only as
// long as they are.
const PdfValue* PdfValue::Get(std::string_view key) const {
    if (kind != Kind::kDict) return nullptr;
    for (const auto& [name, value] : entries)
        if (name == key) return &value;
    return nullptr;
}

bool IsWhite(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}
bool IsDelimiter(char c) {
    return std::string_view("()<>[]{}/%").find(c) != std::string_view::npos;
}
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A cursor over a text it does not own. After a failed Next the position is wherever the reading
// stopped, so callers give up and do not try again from there.
class Reader {
  public:
    // The start is held within the text because substr in Skip throws for a position past the end.
    explicit Reader(std::string_view text, std::size_t at = 0) : s_(text), at_(std::min(at, text.size())) {}

    std::size_t At() const { return at_; }
    void SkipWhite() {
        // A comment counts as blank space up to its line end, and the line end itself is taken in
        // the next round.
        while (at_ < s_.size()) {
            if (IsWhite(s_[at_])) {
                ++at_;
            } else if (s_[at_] == '%') {
                while (at_ < s_.size() && s_[at_] != '\n' && s_[at_] != '\r') ++at_;
            } else {
                return;
            }
        }
    }
    bool AtEnd() {
        SkipWhite();
        return at_ >= s_.size();
    }
    // The word at the reader (after blanks), passed over.
    bool Skip(std::string_view word) {
        SkipWhite();
        // Compares a prefix only, without asking that the word ends there. On a mismatch the
        // reader still stands after the blanks.
        if (!s_.substr(at_).starts_with(word)) return false;
        at_ += word.size();
        return true;
    }

    // The next value or keyword; nothing at the end or where the text is no PDF syntax.
    std::optional<PdfValue> Next(int depth = 0) {
        SkipWhite();
        // Each array or dictionary reads its contents one level deeper, which bounds the recursion
        // on nested input.
        if (at_ >= s_.size() || depth > kMostDepth) return std::nullopt;
        const char c = s_[at_];
        PdfValue value;
        // Must come before the test for a single '<', which would take a dictionary for a hex
        // string.
        if (c == '<' && Peek(1) == '<') {
            at_ += 2;
            value.kind = PdfValue::Kind::kDict;
            for (;;) {
                // For "/Length 12 >>" the first round finds no end and stores Length with 12; the
                // second round finds the end and returns.
                if (Skip(">>")) return value;
                std::optional<PdfValue> key = Next(depth + 1);
                if (!key || key->kind != PdfValue::Kind::kName) return std::nullopt;
                std::optional<PdfValue> entry = Next(depth + 1);
                if (!entry) return std::nullopt;
                value.entries.push_back(PdfEntry{std::move(key->text), std::move(*entry)});
            }
        }
        if (c == '[') {
            ++at_;
            value.kind = PdfValue::Kind::kArray;
            for (;;) {
                if (Skip("]")) return value;
                std::optional<PdfValue> item = Next(depth + 1);
                if (!item) return std::nullopt;
                value.items.push_back(std::move(*item));
            }
        }
        if (c == '<') return HexString();
        if (c == '(') return LiteralString();
        if (c == '/') {
            ++at_;
            value.kind = PdfValue::Kind::kName;
            value.text = Word();
            return value;
        }
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') return Number();
        // A stray closing bracket or a brace ends the reading. Word would stop at it without
        // moving, and a loop calling Next would then never get further.
        if (IsDelimiter(c)) return std::nullopt;
        value.kind = PdfValue::Kind::kKeyword;
        value.text = Word();
        return value;
    }

  private:
    char Peek(std::size_t ahead) const { return at_ + ahead < s_.size() ? s_[at_ + ahead] : '\0'; }

    // In "A#20B" the three characters "#20" become one byte, 2 * 16 + 0 = 32, and the word is "A
    // B". A '#' without two hex digits after it stays as it is.
    std::string Word() {
        std::string word;
        while (at_ < s_.size() && !IsWhite(s_[at_]) && !IsDelimiter(s_[at_])) {
            if (s_[at_] == '#' && HexDigit(Peek(1)) >= 0 && HexDigit(Peek(2)) >= 0) {
                word += static_cast<char>(HexDigit(Peek(1)) * 16 + HexDigit(Peek(2)));
                at_ += 3;
            } else {
                word += s_[at_++];
            }
        }
        return word;
    }

    std::optional<PdfValue> HexString() {
        ++at_;
        PdfValue value;
        value.kind = PdfValue::Kind::kString;
        // The first digit of a pair while it waits for the second; -1 when none waits.
        int high = -1;
        for (; at_ < s_.size(); ++at_) {
            const char c = s_[at_];
            if (c == '>') {
                ++at_;
                // A missing last digit counts as 0: "<414>" gives the bytes 0x41 and 0x40.
                if (high >= 0) value.text += static_cast<char>(high * 16);
                return value;
            }
            if (IsWhite(c)) continue;
            const int digit = HexDigit(c);
            if (digit < 0) return std::nullopt;
            if (high < 0) {
                high = digit;
            } else {
                value.text += static_cast<char>(high * 16 + digit);
                high = -1;
            }
        }
        // The text ended before the closing '>'.
        return std::nullopt;
    }

    std::optional<PdfValue> LiteralString() {
        ++at_;
        PdfValue value;
        value.kind = PdfValue::Kind::kString;
        // Counts the parentheses still open, so that balanced ones belong to the string: "(a(b)c)"
        // gives "a(b)c". The inner ')' only lowers the count from 2 to 1 and is then added as
        // text.
        int open = 1;
        while (at_ < s_.size()) {
            const char c = s_[at_++];
            if (c == '(') {
                ++open;
            } else if (c == ')' && --open == 0) {
                return value;
            } else if (c == '\\' && at_ < s_.size()) {
                // Taking the escaped character here keeps an escaped parenthesis away from the
                // count of open ones.
                const char e = s_[at_++];
                switch (e) {
                    case 'n':
                        value.text += '\n';
                        continue;
                    case 'r':
                        value.text += '\r';
                        continue;
                    case 't':
                        value.text += '\t';
                        continue;
                    case 'b':
                        value.text += '\b';
                        continue;
                    case 'f':
                        value.text += '\f';
                        continue;
                    // A backslash before a line end joins the two lines and adds nothing; a
                    // carriage return with its line feed counts as one line end.
                    case '\r':
                        if (at_ < s_.size() && s_[at_] == '\n') ++at_;
                        continue;
                    case '\n':
                        continue;
                    default:
                        break;
                }
                if (e >= '0' && e <= '7') {
                    // Up to three octal digits make a byte: "\101" is 1 * 64 + 0 * 8 + 1 = 65, the
                    // letter A. Three digits can exceed a byte, so only the low eight bits are
                    // kept: "\777" is 511 and gives 255.
                    int code = e - '0';
                    for (int n = 0; n < 2 && at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '7'; ++n)
                        code = code * 8 + (s_[at_++] - '0');
                    value.text += static_cast<char>(code & 0xFF);
                    continue;
                }
                // Any other escaped character stands for itself without the backslash, which
                // covers both parentheses and the backslash.
                value.text += e;
                continue;
            }
            value.text += c;
        }
        return std::nullopt;
    }

    // A number, or a reference "object generation R".
    std::optional<PdfValue> Number() {
        const std::size_t start = at_;
        while (at_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[at_])) || s_[at_] == '+' ||
                                   s_[at_] == '-' || s_[at_] == '.'))
            ++at_;
        std::string_view digits = s_.substr(start, at_ - start);
        // from_chars does not accept a leading plus sign.
        if (digits.starts_with('+')) digits.remove_prefix(1);
        PdfValue value;
        value.kind = PdfValue::Kind::kNumber;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value.number);
        // The whole run must be one number: "1-2" is refused, not read as 1.
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        // A number with a point or a minus cannot be an object number, so no reference is looked
        // for.
        const bool whole = digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (!whole) return value;
        // Looks ahead for a generation and an R. "12 0 R" becomes a reference to object 12, while
        // "12 0 obj" gives the number 12 and the reader goes back to just behind it.
        const std::size_t after = at_;
        SkipWhite();
        const std::size_t generation = at_;
        while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
        if (at_ > generation) {
            SkipWhite();
            // The R must stand alone. In the content "1 0 0 RG" the last two numbers are followed
            // by an R too, but the G after it shows that it is an operator.
            if (at_ < s_.size() && s_[at_] == 'R' &&
                (at_ + 1 == s_.size() || IsWhite(s_[at_ + 1]) || IsDelimiter(s_[at_ + 1]))) {
                ++at_;
                value.kind = PdfValue::Kind::kRef;
                value.ref = static_cast<long long>(value.number);
                return value;
            }
        }
        at_ = after;
        return value;
    }

    std::string_view s_;
    std::size_t at_;
};

// ---- The file: its cross-reference table and its objects --------------------------------

struct PdfObject {
    // For a stream object, its dictionary.
    PdfValue value;
    // The bytes as stored, still compressed if a filter is named; a view into the file.
    std::optional<std::string_view> stream;
};

// Keeps the offsets and the trailer and parses an object anew at each Get. The other methods count
// on Open having returned true.
class PdfFile {
  public:
    explicit PdfFile(std::string_view bytes) : s_(bytes) {}

    // Reads the one cross-reference section and the trailer; false for a file of any other
    // build (an update appended already, encryption, a cross-reference stream).
    bool Open() {
        // The last mark is the one in force, since each update of a PDF adds its own at the end.
        // The 9 below is the length of the word.
        const std::size_t mark = s_.rfind("startxref");
        if (mark == std::string_view::npos) return false;
        Reader at(s_, mark + 9);
        const std::optional<PdfValue> where = at.Next();
        // The range is tested as a double before the cast, because converting a number that does
        // not fit is undefined.
        if (!where || where->kind != PdfValue::Kind::kNumber || where->number < 0 ||
            where->number >= static_cast<double>(s_.size()))
            return false;
        xref_ = static_cast<std::size_t>(where->number);
        Reader table(s_, xref_);
        if (!table.Skip("xref")) return false;
        while (!table.Skip("trailer")) {
            const std::optional<PdfValue> first = table.Next();
            const std::optional<PdfValue> count = table.Next();
            if (!first || !count || first->kind != PdfValue::Kind::kNumber ||
                count->kind != PdfValue::Kind::kNumber || first->number < 0 || count->number < 0 ||
                first->number + count->number > kMostObjects)
                return false;
            // The entries of a section number its objects upwards: in a section that starts at 3,
            // the entry with n = 2 belongs to object 5.
            for (long long n = 0; n < static_cast<long long>(count->number); ++n) {
                const std::optional<PdfValue> offset = table.Next();
                const std::optional<PdfValue> generation = table.Next();
                const std::optional<PdfValue> use = table.Next();
                if (!offset || !generation || !use || offset->kind != PdfValue::Kind::kNumber ||
                    use->kind != PdfValue::Kind::kKeyword)
                    return false;
                // Entries with another keyword, such as "f" for a free object, are read past, so
                // that Get finds nothing under their numbers.
                if (use->text == "n") offsets_[static_cast<long long>(first->number) + n] = offset->number;
            }
        }
        const std::optional<PdfValue> trailer = table.Next();
        if (!trailer || trailer->kind != PdfValue::Kind::kDict || trailer->Get("Prev") ||
            trailer->Get("Encrypt"))
            return false;
        trailer_ = *trailer;
        // ShownGlyphs uses Root without testing it and relies on this check.
        const PdfValue* root = trailer_.Get("Root");
        return root && root->kind == PdfValue::Kind::kRef;
    }

    std::size_t CrossReferences() const { return xref_; }
    const PdfValue& Trailer() const { return trailer_; }

    std::optional<PdfObject> Get(long long number) const {
        const auto found = offsets_.find(number);
        // An offset outside the file is caught here, when the object is asked for, and not while
        // the table is read.
        if (found == offsets_.end() || found->second < 0 || found->second >= static_cast<double>(s_.size()))
            return std::nullopt;
        Reader at(s_, static_cast<std::size_t>(found->second));
        // The object must carry the number asked for, so that a wrong offset gives nothing instead
        // of some other object.
        const std::optional<PdfValue> n = at.Next();
        const std::optional<PdfValue> generation = at.Next();
        if (!n || n->kind != PdfValue::Kind::kNumber || n->number != static_cast<double>(number) ||
            !generation || !at.Skip("obj"))
            return std::nullopt;
        std::optional<PdfValue> value = at.Next();
        if (!value) return std::nullopt;
        PdfObject object{std::move(*value), std::nullopt};
        if (object.value.kind != PdfValue::Kind::kDict || !at.Skip("stream")) return object;
        // Skip stops right behind the keyword. Only one line end after it is passed over; any
        // further blank bytes already belong to the data.
        std::size_t data = at.At();
        if (data < s_.size() && s_[data] == '\r') ++data;
        if (data < s_.size() && s_[data] == '\n') ++data;
        // The length may be a number or a reference to an object that holds it.
        const std::optional<double> length = NumberOf(object.value.Get("Length"));
        // A length that runs past the end of the file refuses the object; the data is not cut
        // short.
        if (!length || *length < 0 || *length > static_cast<double>(s_.size() - data)) return std::nullopt;
        object.stream = s_.substr(data, static_cast<std::size_t>(*length));
        return object;
    }

    // A value, or the value of the object it refers to.
    std::optional<PdfValue> Resolve(const PdfValue* value) const {
        // Follows one reference only: if the object found is itself a reference, that reference is
        // returned. A missing value and an unreadable object look the same to the caller.
        if (!value) return std::nullopt;
        if (value->kind != PdfValue::Kind::kRef) return *value;
        std::optional<PdfObject> object = Get(value->ref);
        if (!object) return std::nullopt;
        return std::move(object->value);
    }
    std::optional<double> NumberOf(const PdfValue* value) const {
        const std::optional<PdfValue> resolved = Resolve(value);
        if (!resolved || resolved->kind != PdfValue::Kind::kNumber) return std::nullopt;
        return resolved->number;
    }

    // The stream's data, decompressed.
    std::optional<std::string> Decoded(const PdfObject& object) const {
        if (!object.stream) return std::nullopt;
        const PdfValue* filter = object.value.Get("Filter");
        if (!filter) return std::string(*object.stream);
        // Parameters can name a predictor that would have to be undone after decompression, which
        // is not done here.
        if (object.value.Get("DecodeParms")) return std::nullopt;
        // The filter may be given as a name or as an array holding just that name; a chain of
        // several filters is refused.
        const bool flate = filter->IsName("FlateDecode") ||
                           (filter->kind == PdfValue::Kind::kArray && filter->items.size() == 1 &&
                            filter->items[0].IsName("FlateDecode"));
        if (!flate) return std::nullopt;
        // Qt's reader of zlib data takes the expected size in four bytes in front; it grows
        // its buffer when the data holds more.
        const std::string_view data = *object.stream;
        if (data.empty()) return std::string();
        // For 1000 compressed bytes the guess is 8000, or 0x1F40, and the four bytes in front are
        // 00 00 1F 40, the highest first.
        const auto expected = static_cast<std::uint32_t>(
            std::min<long long>(static_cast<long long>(data.size()) * 8, kMostInflatedBytes));
        QByteArray input;
        input.reserve(static_cast<qsizetype>(data.size() + 4));
        for (const int shift : {24, 16, 8, 0}) input.append(static_cast<char>((expected >> shift) & 0xFF));
        input.append(data.data(), static_cast<qsizetype>(data.size()));
        const QByteArray output = qUncompress(input);
        // qUncompress returns an empty array for damaged data, so a stream that decompresses to
        // nothing is refused as well.
        if (output.isEmpty()) return std::nullopt;
        return output.toStdString();
    }

  private:
    std::string_view s_;
    std::size_t xref_ = 0;
    // By object number, the offsets as they were read; Get tests their range before it casts them.
    std::map<long long, double> offsets_;
    PdfValue trailer_;
};

// ---- The glyphs shown on the pages -----------------------------------------------------

struct ShownGlyph {
    long long font = 0;  // the font's object
    unsigned code = 0;
};

// The pages in order, leaves of the page tree.
bool CollectPages(const PdfFile& file, long long node, int depth, std::set<long long>& seen,
                  std::vector<PdfObject>& pages) {
    // A node met before means a loop in the tree or a page listed twice. Either fails the whole
    // collection, as the order of the glyphs would no longer be certain.
    if (depth > kMostDepth || !seen.insert(node).second || pages.size() > kMostPages) return false;
    std::optional<PdfObject> object = file.Get(node);
    if (!object || object->value.kind != PdfValue::Kind::kDict) return false;
    const PdfValue* type = object->value.Get("Type");
    // Only a node marked Pages is descended into; any other dictionary counts as a page.
    if (type && type->IsName("Pages")) {
        const PdfValue* kids = object->value.Get("Kids");
        if (!kids || kids->kind != PdfValue::Kind::kArray) return false;
        for (const PdfValue& kid : kids->items)
            if (kid.kind != PdfValue::Kind::kRef || !CollectPages(file, kid.ref, depth + 1, seen, pages))
                return false;
        return true;
    }
    pages.push_back(std::move(*object));
    return true;
}

// The fonts of a page's resources by their resource name: font objects with two-byte codes.
std::optional<std::map<std::string, long long>> PageFonts(const PdfFile& file, const PdfValue& page) {
    std::map<std::string, long long> fonts;
    const std::optional<PdfValue> resources = file.Resolve(page.Get("Resources"));
    if (!resources) return fonts;  // a page without resources shows no text
    const std::optional<PdfValue> named = file.Resolve(resources->Get("Font"));
    if (!named) return fonts;
    if (named->kind != PdfValue::Kind::kDict) return std::nullopt;
    for (const auto& [name, ref] : named->entries) {
        // Every font listed must pass, including one that the content never selects.
        if (ref.kind != PdfValue::Kind::kRef) return std::nullopt;
        const std::optional<PdfObject> font = file.Get(ref.ref);
        if (!font) return std::nullopt;
        const PdfValue* subtype = font->value.Get("Subtype");
        const PdfValue* encoding = font->value.Get("Encoding");
        // With Identity-H each code is two bytes long, and AddCodes cuts the strings into pairs on
        // that ground.
        if (!subtype || !subtype->IsName("Type0") || !encoding || !encoding->IsName("Identity-H"))
            return std::nullopt;
        fonts[name] = ref.ref;
    }
    return fonts;
}

bool AddCodes(const PdfValue& shown, long long font, std::vector<ShownGlyph>& glyphs) {
    // A negative font means that no font was selected before the text; an odd length cannot be
    // made of two-byte codes.
    if (shown.kind != PdfValue::Kind::kString || font < 0 || shown.text.size() % 2 != 0) return false;
    // The string <00410142> gives the codes 0x0041 and 0x0142. The casts to unsigned char keep
    // bytes from 0x80 up from turning negative where char is signed.
    for (std::size_t i = 0; i < shown.text.size(); i += 2)
        glyphs.push_back({font, static_cast<unsigned>(static_cast<unsigned char>(shown.text[i]) << 8 |
                                                      static_cast<unsigned char>(shown.text[i + 1]))});
    return true;
}

// The glyphs that the text operators of a page's content show, in order.
bool ScanContent(std::string_view content, const std::map<std::string, long long>& fonts,
                 std::vector<ShownGlyph>& glyphs) {
    Reader reader(content);
    // In a content stream the operands come before their operator, so values are gathered until a
    // keyword arrives.
    std::vector<PdfValue> operands;
    long long font = -1;
    while (!reader.AtEnd()) {
        std::optional<PdfValue> token = reader.Next();
        if (!token) return false;
        if (token->kind != PdfValue::Kind::kKeyword) {
            operands.push_back(std::move(*token));
            continue;
        }
        const std::string& op = token->text;
        if (op == "BI") return false;  // the data of an inline image is no syntax
        if (op == "Tf") {
            // In "/F1 12 Tf" the name is the operand before the last.
            if (operands.size() < 2 || operands[operands.size() - 2].kind != PdfValue::Kind::kName)
                return false;
            const auto found = fonts.find(operands[operands.size() - 2].text);
            if (found == fonts.end()) return false;
            font = found->second;
        } else if (op == "Tj" || op == "'" || op == "\"") {
            // The string is the last operand for all three operators; the double quote has two
            // spacing numbers before it.
            if (operands.empty() || !AddCodes(operands.back(), font, glyphs)) return false;
        } else if (op == "TJ") {
            if (operands.empty() || operands.back().kind != PdfValue::Kind::kArray) return false;
            // The numbers between the strings only move the position and show no glyph.
            for (const PdfValue& item : operands.back().items)
                if (item.kind != PdfValue::Kind::kNumber && !AddCodes(item, font, glyphs)) return false;
        }
        // An operator uses up its operands, also one that is not handled here; otherwise they
        // would be taken for those of the next.
        operands.clear();
    }
    return true;
}

// One unreadable page, font or stream fails the whole list. Leaving it out would shift all later
// glyphs against the drawn ones.
std::optional<std::vector<ShownGlyph>> ShownGlyphs(const PdfFile& file) {
    const PdfValue* rootRef = file.Trailer().Get("Root");
    const std::optional<PdfObject> root = file.Get(rootRef->ref);
    if (!root) return std::nullopt;
    const PdfValue* pagesRef = root->value.Get("Pages");
    if (!pagesRef || pagesRef->kind != PdfValue::Kind::kRef) return std::nullopt;
    std::vector<PdfObject> pages;
    std::set<long long> seen;
    if (!CollectPages(file, pagesRef->ref, 0, seen, pages)) return std::nullopt;
    std::vector<ShownGlyph> glyphs;
    for (const PdfObject& page : pages) {
        const std::optional<std::map<std::string, long long>> fonts = PageFonts(file, page.value);
        if (!fonts) return std::nullopt;
        const PdfValue* contents = page.value.Get("Contents");
        // A page without contents adds no glyphs and is no error.
        if (!contents) continue;
        std::vector<long long> streams;
        if (contents->kind == PdfValue::Kind::kRef) {
            streams.push_back(contents->ref);
        } else if (contents->kind == PdfValue::Kind::kArray) {
            for (const PdfValue& part : contents->items) {
                if (part.kind != PdfValue::Kind::kRef) return std::nullopt;
                streams.push_back(part.ref);
            }
        } else {
            return std::nullopt;
        }
        // The parts of a page's content are read as one.
        std::string content;
        for (const long long stream : streams) {
            const std::optional<PdfObject> object = file.Get(stream);
            if (!object) return std::nullopt;
            const std::optional<std::string> data = file.Decoded(*object);
            if (!data) return std::nullopt;
            content += *data;
            // Keeps the last word of one part from running into the first word of the next.
            content += '\n';
        }
        if (!ScanContent(content, *fonts, glyphs)) return std::nullopt;
    }
    return glyphs;
}

// ---- The new maps and the update ---------------------------------------------------------

std::string Hex4(unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X", value & 0xFFFF);
    return buffer;
}

std::string ToUnicodeMap(const std::map<unsigned, std::u16string>& texts) {
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<unsigned, const std::u16string*>> entries;
    // A code without text gets no line in the map. The pointers lead into `texts`, which outlives
    // them.
    for (const auto& [code, text] : texts)
        if (!text.empty()) entries.emplace_back(code, &text);
    // With 250 entries this writes sections of 100, 100 and 50, each with its own count in front.
    for (std::size_t from = 0; from < entries.size(); from += kMostEntriesASection) {
        const std::size_t to = std::min(entries.size(), from + kMostEntriesASection);
        map += std::to_string(to - from) + " beginbfchar\n";
        for (std::size_t i = from; i < to; ++i) {
            map += "<" + Hex4(entries[i].first) + "> <";
            // One code may stand for several characters: a ligature with the text "fi" is written
            // as <00660069>. A character outside the basic plane comes as its two surrogates.
            for (const char16_t unit : *entries[i].second) map += Hex4(unit);
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

// Padded with zeros because a table entry has a fixed width: 12345 gives "0000012345".
std::string Offset10(std::size_t offset) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%010zu", offset);
    return buffer;
}

// The text of a value as it is written in a trailer (references, names and numbers).
std::optional<std::string> Written(const PdfValue& value) {
    switch (value.kind) {
        case PdfValue::Kind::kRef:  // Qt's engine writes every object as generation 0
            return std::to_string(value.ref) + " 0 R";
        case PdfValue::Kind::kNumber: {
            char buffer[32];
            // Numbers are held as doubles but written whole: a Size of 42 comes out as "42".
            std::snprintf(buffer, sizeof buffer, "%.0f", value.number);
            return std::string(buffer);
        }
        case PdfValue::Kind::kString: {
            std::string hex = "<";
            // In hex no byte needs escaping. Hex4 gives four digits and the last two are the byte:
            // 0x0A becomes "000A" and then "0A".
            for (const char c : value.text) hex += Hex4(static_cast<unsigned char>(c)).substr(2);
            return hex + ">";
        }
        case PdfValue::Kind::kArray: {
            std::string array = "[";
            for (const PdfValue& item : value.items) {
                const std::optional<std::string> written = Written(item);
                if (!written) return std::nullopt;
                array += " " + *written;
            }
            return array + " ]";
        }
        // For any other kind there is no text, and the caller then makes no update.
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string PdfTextLayerUpdate(std::string_view pdf, const std::vector<DrawnGlyph>& drawn) {
    PdfFile file(pdf);
    if (drawn.empty() || !file.Open()) return {};
    const std::optional<std::vector<ShownGlyph>> shown = ShownGlyphs(file);
    // With unequal counts the pairing by position would mean nothing.
    if (!shown || shown->size() != drawn.size()) return {};

    // Each font of the file is one font drawn, each of its codes one glyph drawn: else the
    // two do not belong together.
    std::map<long long, std::string> fontOf;
    std::map<std::pair<long long, unsigned>, std::uint32_t> glyphOf;
    std::map<long long, std::map<unsigned, std::u16string>> texts;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto [font, code] = (*shown)[i];
        // emplace leaves an existing entry alone and says so, so each later use is compared with
        // the first. If object 7 was first paired with one font name and later meets another, the
        // result is empty. Two objects of the file may still share one drawn font.
        const auto [f, newFont] = fontOf.emplace(font, drawn[i].font);
        const auto [g, newCode] = glyphOf.emplace(std::pair(font, code), drawn[i].glyph);
        if ((!newFont && f->second != drawn[i].font) || (!newCode && g->second != drawn[i].glyph)) return {};
        std::u16string& text = texts[font][code];
        // The first text that is not empty stays; later uses of the same code do not change it.
        if (text.empty()) text = drawn[i].text;
    }

    std::map<long long, std::string> maps;  // by the object of the old map
    for (const auto& [font, codes] : texts) {
        const std::optional<PdfObject> object = file.Get(font);
        const PdfValue* old = object ? object->value.Get("ToUnicode") : nullptr;
        // The new map takes over the object number of the old one, so a font that refers to no map
        // cannot be served.
        if (!old || old->kind != PdfValue::Kind::kRef) return {};
        maps[old->ref] = ToUnicodeMap(codes);
    }

    // The first new object has to start on a line of its own.
    std::string update = pdf.ends_with('\n') ? "" : "\n";
    std::map<long long, std::size_t> offsets;
    for (const auto& [number, map] : maps) {
        // Offsets count from the start of the whole file, so the update fits only directly behind
        // exactly these bytes. With a file of 5000 bytes that ends in a line end, the first object
        // lies at 5000.
        offsets[number] = pdf.size() + update.size();
        // The length covers the map alone, not the line end before "endstream". The font objects
        // need no change: a reader takes the newer object under the same number.
        update += std::to_string(number) + " 0 obj\n<< /Length " + std::to_string(map.size()) +
                  " >>\nstream\n" + map + "\nendstream\nendobj\n";
    }
    // Taken before the word "xref" is added, as the offset must point at that word.
    const std::size_t xref = pdf.size() + update.size();
    update += "xref\n";
    // Each object gets a section of its own, since the numbers need not follow each other. An
    // entry is exactly 20 bytes: 10 digits, a space, 5 digits, a space, the letter, a space and
    // the line end.
    for (const auto& [number, offset] : offsets)
        update += std::to_string(number) + " 1\n" + Offset10(offset) + " 00000 n \n";
    std::string trailer = "<<";
    // The old entries are carried over in their order. Size stays right because no new object
    // number is used.
    for (const auto& [key, value] : file.Trailer().entries) {
        const std::optional<std::string> written = Written(value);
        if (!written) return {};
        trailer += " /" + key + " " + *written;
    }
    // Points back to the old table, where readers find the objects that were not replaced. Open
    // refused a trailer with a Prev, so the key cannot appear twice.
    trailer += " /Prev " + std::to_string(file.CrossReferences()) + " >>";
    update += "trailer\n" + trailer + "\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return update;
}

}  // namespace verko::services
