/*
 * Loads the numbered interface texts and applies them to a Codeplug. StringTable::parse turns
 * "number=text" lines into a map. loadStringTable reads a capped-size UTF-8 file and fills its
 * gaps from the compiled-in table, except for numbers that belong to display words. LanguageStore
 * holds the current table: it starts from the built-in one and is replaced only by a load that
 * succeeds. applyLanguage first derives the display words, then updates option texts, re-words
 * both tables and sets the column headers, in that order. startupLanguage and fileDialogTexts are
 * independent lookups.
 */
#include "files/language.h"

#include <array>
#include <filesystem>

#include "files/atomic_file.h"
#include "files/builtin_language.h"
#include "files/encoding.h"
#include "files/ini_file.h"
#include "files/program_paths.h"
#include "model/codeplug.h"
#include "model/display_words.h"

namespace qx {

namespace {

// Indexed by the Language enumerator: Chinese 0, English 1, Taiwan 2. languageName and
// languageFromName rely on this order.
constexpr std::array<std::string_view, 3> kNames{"chinese", "english", "taiwan"};

// The header row of both channel tables. The grid shows the channel table's; "DTMF" and "PTT ID"
// stay in every language. The extras columns carry the labels of their single-channel fields, so a
// refused extras cell is named in the language too ("VOX" stays).
struct HeaderSource {
    int column;
    bool extras;
    int string;
};

// Each entry gives a column, whether that column is in the extras table or the channel table, and
// the string number for its header.
constexpr HeaderSource kColumnHeaders[] = {
    {col::Number, false, 25},    {col::Rx, false, 26},    {col::RxTone, false, 27},    {col::Tx, false, 28},
    {col::TxTone, false, 29},    {col::Power, false, 30}, {col::Bandwidth, false, 73}, {col::ScanAdd, false, 31},
    {col::Alias, false, 101},    {col::More, false, 102}, {xcol::TailElim, true, 76},  {xcol::BusyLock, true, 32},
    {xcol::VoiceMode, true, 77},
};

void applyColumnHeaders(const StringTable& strings, Codeplug& codeplug)
{
    // The update object lives until the function returns, so it spans every setCell below on both
    // tables.
    TableUpdate update(codeplug.channels(), codeplug.extras());
    for (const HeaderSource& h : kColumnHeaders) {
        const std::string& text = strings.text(h.string);
        // A number the table lacks gives empty text and is skipped, so that header keeps its
        // current text.
        if (text.empty())
            continue;
        if (h.extras)
            codeplug.extras().setCell(h.column, 0, text);
        else
            codeplug.channels().setCell(h.column, 0, text);
    }
}

std::optional<int> parseNumber(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    // No sign is accepted, and at most six digits are allowed, so n stays at or below 999999 and
    // cannot overflow. Example: " 12 " gives 12, and "-3" or "1234567" give nullopt.
    if (s.empty() || s.size() > 6)
        return std::nullopt;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

// The enumerator is used directly as an index into kNames.
std::string_view languageName(Language language) { return kNames[static_cast<std::size_t>(language)]; }

std::optional<Language> languageFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<Language>(i);
    return std::nullopt;
}

std::string languageFilePath(const std::string& programDir, Language language)
{
    return resourcePath(programDir, std::string(languageName(language)) + ".lng");
}

const StringTable& StringTable::builtIn()
{
    // The function-local static is parsed once, on first use, and the same table is shared
    // afterwards.
    static const StringTable table = parse(builtInLanguageFile());
    return table;
}

StringTable StringTable::parse(std::string_view utf8)
{
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")  // a byte-order mark some editors write
        utf8.remove_prefix(3);
    StringTable table;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t nl = utf8.find('\n', start);
        // The last line, which has no LF, runs to the end of the text. Setting start past it then
        // ends the loop.
        if (nl == std::string_view::npos)
            nl = utf8.size();
        std::string_view line = utf8.substr(start, nl - start);
        start = nl + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const auto number = parseNumber(line.substr(0, eq));
        if (!number)
            continue;
        // The map assignment in set lets a later line with the same number replace an earlier one.
        table.set(*number, std::string(line.substr(eq + 1)));
    }
    return table;
}

const std::string& StringTable::text(int number) const
{
    static const std::string kEmpty;
    const auto it = texts_.find(number);
    return it == texts_.end() ? kEmpty : it->second;
}

std::vector<int> StringTable::numbers() const
{
    std::vector<int> out;
    out.reserve(texts_.size());
    for (const auto& entry : texts_)
        out.push_back(entry.first);
    return out;
}

void StringTable::set(int number, std::string text)
{
    if (text.size() > kMaxLanguageTextBytes)
        text.resize(utf8Prefix(text, kMaxLanguageTextBytes).size());
    texts_[number] = std::move(text);
}

Result<StringTable> loadStringTable(const std::string& path)
{
    auto read = readFileCapped(path, kMaxInputFileBytes);
    if (!read)
        return read.error().withContext(path);
    if (read.value().tooLarge)
        return makeError(path + ": too large to be a language file");
    const std::string& bytes = read.value().bytes;
    if (!isValidUtf8(bytes))
        return makeError(path + ": not UTF-8 text");
    StringTable table = StringTable::parse(bytes);
    // A number the file lacks or leaves empty would blank a dialog or an option text; the
    // built-in text stands in. Display words keep their own rule (the previous word stays).
    for (const int number : StringTable::builtIn().numbers()) {
        // Every built-in number is checked against all display words. A word number is never
        // filled in here, so displayWordsFrom can keep the previous word instead.
        bool isWord = false;
        for (Word w : kAllWords)
            isWord = isWord || languageStringOf(w) == number;
        // Both numbers missing from the file and numbers the file left empty get the built-in
        // text.
        if (!isWord && table.text(number).empty())
            table.set(number, StringTable::builtIn().text(number));
    }
    return table;
}

LanguageStore::LanguageStore(std::string programDir)
    : programDir_(std::move(programDir)), strings_(StringTable::builtIn())
{}

Status LanguageStore::load(Language language)
{
    auto table = loadStringTable(languageFilePath(programDir_, language));
    if (!table)
        return table.error();
    // The current strings and loaded_ change only after a successful read, so a failed load leaves
    // both as they were.
    strings_ = std::move(table).value();
    loaded_ = language;
    return success();
}

DisplayWords displayWordsFrom(const StringTable& strings, const DisplayWords& previous)
{
    DisplayWords words = previous;
    for (Word w : kAllWords) {
        const std::string& text = strings.text(languageStringOf(w));
        if (!text.empty())
            words.set(w, text);
    }
    return words;
}

void applyLanguage(const StringTable& strings, Codeplug& codeplug)
{
    // Words first: the option lists that show the Off word take it from the same table.
    const DisplayWords words = displayWordsFrom(strings, codeplug.words());
    // The Off word comes from the derived words rather than directly from the table, so an Off
    // text the table lacks still falls back to the previous word.
    codeplug.settings().applyLanguage([&strings, &words](int number) -> std::optional<std::string> {
        if (number == languageStringOf(Word::Off))
            return words.off;
        return strings.text(number);
    });
    codeplug.reword(words);
    applyColumnHeaders(strings, codeplug);
}

Status applyLanguage(LanguageStore& store, Language language, Codeplug& codeplug)
{
    if (Status loaded = store.load(language); !loaded)
        return loaded;
    applyLanguage(store.strings(), codeplug);
    return success();
}

Language startupLanguage(const std::string& programDir)
{
    auto read = readFileCapped(resourcePath(programDir, "UNWISE.INI"), kMaxInputFileBytes);
    // A missing, unreadable or oversized installer log gives Simplified Chinese.
    if (!read || read.value().tooLarge)
        return Language::Chinese;
    const auto msg1 = IniFile::fromGb18030(read.value().bytes).value("Language", "msg1");
    // The match is exact and case-sensitive after IniFile trims the value; the section and key
    // names are matched ignoring case.
    return (msg1 && *msg1 == "Installation Logs") ? Language::English : Language::Chinese;
}

FileDialogTexts fileDialogTexts(int language)
{
    // The numbers 1, 2 and 3 are the same values that fileDialogLanguage returns.
    switch (language) {
    case 1:
        return {"地址: ",   "返回上一个访问的文件夹",
                "向上",     "新建文件夹",
                "查看",     "平铺",
                "图标",     "列表",
                "详细信息", "打开",
                "保存",     "取消",
                "文件名:",  "文件类型:"};
    case 2:
        return {"Look in: ",    "Go To Last Folder Visited",
                "Up One Level", "Create New Folder",
                "View Menu",    "Large icons",
                "Small icons",  "List",
                "Details",      "&Open",
                "&Save",        "Cancel",
                "File name:",   "File type:"};
    case 3:
        return {"查詢: ", "到上次瀏覽的資料夾", "往上移一層", "建立新資料夾", "檢視功能表", "大型圖示", "小型圖示",
                "清單",   "詳細資料",           "開啟",       "存檔",         "取消",       "檔名:",    "檔案類型:"};
    default: return {};
    }
}

}  // namespace qx
