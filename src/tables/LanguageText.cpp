#include "tables/LanguageText.h"

#include "iff/Windows1252.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <map>
#include <memory>

namespace {

constexpr int Windows1252 = 1252;

struct LanguagePage {
    std::uint8_t Language;
    int CodePage;
    const char* IconvName;
};

constexpr std::array<LanguagePage, 6> LanguagePages = {{
    {15, 932, "CP932"},
    {16, 1250, "CP1250"},
    {17, 936, "CP936"},
    {18, 950, "CP950"},
    {19, 874, "CP874"},
    {20, 949, "CP949"},
}};

const LanguagePage* PageOf(std::optional<std::uint8_t> language) {
    const auto* found = std::find_if(
        LanguagePages.begin(), LanguagePages.end(),
        [language](const LanguagePage& page) { return language && page.Language == *language; });
    return found == LanguagePages.end() ? nullptr : found;
}

// One iconv descriptor per code page and thread: a descriptor keeps state between calls, and
// an export decodes tables on several threads at once.
class Converter {
public:
    explicit Converter(const char* from) : cd_(iconv_open("UTF-8", from)) {}
    ~Converter() {
        if (Usable()) {
            iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open's failure value is (iconv_t) -1, a pointer made from an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    [[nodiscard]] bool Usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::string Convert(std::string_view stored) {
        constexpr std::string_view Replacement = "\xEF\xBF\xBD";
        std::string out;
        // Each of these code pages takes at most 3 UTF-8 bytes per stored byte.
        std::array<char, 256> buffer{};
        auto* in = const_cast<char*>(stored.data()); // iconv's signature; it only reads
        std::size_t inLeft = stored.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char* outAt = buffer.data();
            std::size_t outLeft = buffer.size();
            const std::size_t done = iconv(cd_, &in, &inLeft, &outAt, &outLeft);
            out.append(buffer.data(), buffer.size() - outLeft);
            if (done != static_cast<std::size_t>(-1) || errno == E2BIG) {
                continue;
            }
            // A byte the code page does not hold, or a sequence the text ends inside.
            out += Replacement;
            ++in;
            --inLeft;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

Converter& ConverterFor(const LanguagePage& page) {
    thread_local std::map<int, std::unique_ptr<Converter>> converters;
    auto& converter = converters[page.CodePage];
    if (!converter) {
        converter = std::make_unique<Converter>(page.IconvName);
    }
    return *converter;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<std::uint8_t>(c) < 0x80; });
}

} // namespace

int CodePageOf(std::optional<std::uint8_t> language) {
    const LanguagePage* page = PageOf(language);
    return page == nullptr ? Windows1252 : page->CodePage;
}

std::string LanguageTextToUtf8(std::string_view stored, std::optional<std::uint8_t> language) {
    const LanguagePage* page = PageOf(language);
    // Every one of these code pages reads plain ASCII as ASCII.
    if (page == nullptr || IsAscii(stored)) {
        return Windows1252ToUtf8(stored);
    }
    Converter& converter = ConverterFor(*page);
    // Without the system's conversion modules the bytes still show, as Windows-1252.
    return converter.Usable() ? converter.Convert(stored) : Windows1252ToUtf8(stored);
}

std::string EntryTextUtf8(const LanguageEntry& entry) {
    return LanguageTextToUtf8(entry.Entry.Text, entry.Language);
}

std::string EntryNoteUtf8(const LanguageEntry& entry) {
    return LanguageTextToUtf8(entry.Entry.Note, entry.Language);
}
