/*
 * Reads one string from the version resource of an executable image, in the 32-bit PE form with
 * UTF-16 text or the 16-bit NE form with single-byte text, and finds a file by name across a list
 * of folders. QueryFileVersionString loads a file of bounded size and passes its bytes to
 * QueryVersionString, which follows the MZ header to the PE or NE header. PeVersionResource or
 * NeVersionResource then cuts out the resource bytes, and FindValue walks the version tree along a
 * backslash-separated key path. Header fields are read through ByteView's checked U16 and U32, so
 * a truncated field gives nullopt. FindBesideProgramOrOnPath builds an ordered folder list and
 * returns the first match from FindInFolderIgnoringCase.
 */
#include "platform/version/VersionResource.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace orvante {
namespace {

constexpr std::uint32_t kRtVersion = 16;
// NE resource tables mark a numbered type with the high bit, so 0x8000 | 16 gives the 0x8010
// searched for.
constexpr std::uint16_t kNeRtVersion = 0x8000 | kRtVersion;
// In a PE resource directory entry, this bit in the name field marks an entry named by a string,
// and in the offset field it marks a subdirectory.
constexpr std::uint32_t kSubdirectoryBit = 0x80000000u;
// Data directory index 2 is the resource table in the PE format.
constexpr std::size_t kResourceDirectoryIndex = 2;
// A driver file is a few hundred kilobytes; anything far larger is not one.
constexpr std::uintmax_t kLargestImage = 64u * 1024 * 1024;

// Bounds-checked little-endian reads: nullopt instead of a read past the end.
class ByteView {
public:
    explicit ByteView(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t Size() const { return m_bytes.size(); }
    bool Has(std::size_t offset, std::size_t count) const {
        // Written without offset + count, so it cannot overflow. With size 10 and offset 8, a
        // count of 2 fits and a count of 3 does not.
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    std::optional<std::uint16_t> U16(std::size_t offset) const {
        if (!Has(offset, 2)) {
            return std::nullopt;
        }
        // Little-endian: the byte at offset is the low half.
        return static_cast<std::uint16_t>(m_bytes[offset] | m_bytes[offset + 1] << 8);
    }
    std::optional<std::uint32_t> U32(std::size_t offset) const {
        // Fails when either half lies outside the bytes.
        const auto low = U16(offset);
        const auto high = U16(offset + 2);
        if (!low || !high) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(*low) | static_cast<std::uint32_t>(*high) << 16;
    }
    // Unchecked: callers keep offset below Size(), as ReadText does by staying below an end that
    // lies within a checked block.
    std::uint8_t At(std::size_t offset) const { return m_bytes[offset]; }
    // Unchecked as well; callers confirm the range with Has first.
    std::span<const std::uint8_t> Sub(std::size_t offset, std::size_t count) const {
        return m_bytes.subspan(offset, count);
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

// A NUL-terminated text in [offset, end): UTF-16 in the 32-bit resource form,
// single bytes (taken as Latin-1) in the 16-bit one. `next` is just past the
// NUL, or `end` when the text runs to the end.
std::string ReadText(const ByteView& view, std::size_t offset, std::size_t end, bool wide,
                     std::size_t& next) {
    std::string text;
    std::size_t p = offset;
    if (!wide) {
        while (p < end && view.At(p) != 0) {
            // A Latin-1 byte equals its code point, so 0xE9 is appended as the two bytes C3 A9.
            AppendUtf8(text, view.At(p));
            ++p;
        }
        // Clamped so that a text with no NUL before end leaves next at end, not past it.
        next = std::min(p + 1, end);
        return text;
    }
    // A trailing odd byte is never read as a half unit.
    while (p + 2 <= end) {
        std::uint32_t unit = *view.U16(p);
        p += 2;
        if (unit == 0) {
            next = p;
            return text;
        }
        // A high surrogate followed by a low one combines into one character: D83D then DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && p + 2 <= end) {
            const std::uint32_t low = *view.U16(p);
            if (low >= 0xDC00 && low < 0xE000) {
                p += 2;
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
        }
        // An unpaired surrogate becomes U+FFFD, which keeps AppendUtf8's rule that it is never
        // given a surrogate.
        AppendUtf8(text, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
    }
    next = end;
    return text;
}

constexpr std::size_t Align4(std::size_t offset) {
    // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
    return (offset + 3) & ~std::size_t{3};
}

// One node of the version tree: {length, value length, [type,] key, value,
// children}, each part aligned to 4 bytes from the start of the resource.
struct VersionBlock {
    // One past the block's last byte. Every offset here counts from the start of the resource.
    std::size_t end = 0;
    std::string key;
    std::size_t valueOffset = 0;
    std::size_t valueEnd = 0;
    std::size_t childrenOffset = 0;
};

std::optional<VersionBlock> ReadBlock(const ByteView& view, std::size_t offset, bool wide) {
    // Only the 32-bit form has the type word, which makes its header 6 bytes rather than 4.
    const std::size_t headerSize = wide ? 6 : 4;
    const auto length = view.U16(offset);
    const auto valueLength = view.U16(offset + 2);
    // The length must cover the header and fit in the bytes. Because of this, every later read of
    // the key and value stays inside the view.
    if (!length || !valueLength || *length < headerSize || !view.Has(offset, *length)) {
        return std::nullopt;
    }
    VersionBlock block;
    block.end = offset + *length;
    // In the 32-bit form, a type of 1 marks a text value, whose length counts UTF-16 units.
    const bool isText = wide && view.U16(offset + 4) == 1;
    std::size_t afterKey = 0;
    block.key = ReadText(view, offset + headerSize, block.end, wide, afterKey);
    // The value starts at the first 4-aligned offset after the key's NUL, clamped to the block.
    block.valueOffset = std::min(Align4(afterKey), block.end);
    // Text values count characters; some tools write bytes instead. Either way
    // the value stops at its NUL, and never past its block.
    const std::size_t valueBytes = isText ? std::size_t{*valueLength} * 2 : *valueLength;
    // For a text value at 40 with value length 10, valueEnd is 40 + 20 = 60, unless the block ends
    // first.
    block.valueEnd = std::min(block.valueOffset + valueBytes, block.end);
    block.childrenOffset = std::min(Align4(block.valueEnd), block.end);
    return block;
}

// ASCII-only case folding; strings of different lengths never match.
bool SameKey(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Each part of the path selects the first child whose key matches it, ignoring ASCII case. Empty
// parts are skipped, so a leading or doubled backslash changes nothing, and an empty path gives
// the root's own value.
std::optional<std::string> FindValue(std::span<const std::uint8_t> resource, std::string_view path,
                                     bool wide) {
    const ByteView view(resource);
    std::optional<VersionBlock> block = ReadBlock(view, 0, wide);
    std::size_t start = 0;
    // The <= lets the last part run to the end of the path. For "A\\B" (size 3), the parts are "A"
    // (start becomes 2) and then "B" (start becomes 4), after which the loop stops.
    while (block && start <= path.size()) {
        const std::size_t slash = std::min(path.find('\\', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty()) {
            continue;
        }
        std::optional<VersionBlock> found;
        for (std::size_t child = block->childrenOffset; child < block->end && !found;) {
            const std::optional<VersionBlock> candidate = ReadBlock(view, child, wide);
            // A malformed child, or one running past its parent, ends the whole lookup rather than
            // being skipped.
            if (!candidate || candidate->end > block->end) {
                return std::nullopt;
            }
            if (SameKey(candidate->key, part)) {
                found = candidate;
            }
            // Siblings start on 4-byte boundaries. An aligned offset at or past the parent's end
            // stops the loop.
            child = Align4(candidate->end);
        }
        // With no match, block becomes empty, and the outer loop then ends with nullopt.
        block = found;
    }
    if (!block) {
        return std::nullopt;
    }
    std::size_t ignored = 0;
    // The value text stops at its NUL or at valueEnd, whichever comes first.
    return ReadText(view, block->valueOffset, block->valueEnd, wide, ignored);
}

struct PeSection {
    std::uint32_t virtualAddress;
    std::uint32_t virtualSize;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

// Uses the first section whose larger of virtual and raw size contains the RVA, then requires all
// size bytes to lie in its raw data. For a section at 0x1000 with raw data at 0x400 of size 0x200,
// RVA 0x1010 with size 16 maps to file offset 0x410. An RVA that falls in the section's
// virtual-only tail gives nullopt.
std::optional<std::size_t> FileOffsetOfRva(const std::vector<PeSection>& sections,
                                           std::uint32_t rva, std::uint32_t size) {
    for (const PeSection& s : sections) {
        const std::uint32_t span = std::max(s.virtualSize, s.rawSize);
        if (rva >= s.virtualAddress && rva - s.virtualAddress < span) {
            const std::uint32_t into = rva - s.virtualAddress;
            if (into > s.rawSize || size > s.rawSize - into) {
                return std::nullopt;
            }
            return std::size_t{s.rawOffset} + into;
        }
    }
    return std::nullopt;
}

// The version resource's bytes in a PE image: resource type 16, then the
// first name and the first language under it.
std::optional<std::span<const std::uint8_t>> PeVersionResource(const ByteView& view,
                                                               std::size_t peOffset) {
    // The COFF header follows the 4-byte signature. The section count is at +2, the optional
    // header size at +16, and the optional header itself at +20.
    const std::size_t coff = peOffset + 4;
    const auto sectionCount = view.U16(coff + 2);
    const auto optionalSize = view.U16(coff + 16);
    const std::size_t optional = coff + 20;
    const auto magic = view.U16(optional);
    if (!sectionCount || !optionalSize || !magic) {
        return std::nullopt;
    }
    std::size_t directories = 0;
    std::optional<std::uint32_t> directoryCount;
    // 0x10B is PE32 and 0x20B is PE32+. The data directory array, and the count just before it,
    // sit at different offsets in the two.
    if (*magic == 0x10B) {
        directories = optional + 96;
        directoryCount = view.U32(optional + 92);
    } else if (*magic == 0x20B) {
        directories = optional + 112;
        directoryCount = view.U32(optional + 108);
    } else {
        return std::nullopt;
    }
    const std::size_t resourceEntry = directories + kResourceDirectoryIndex * 8;
    // The directory count must include the resource entry, and that 8-byte entry (RVA, size) must
    // lie inside the declared optional header.
    if (!directoryCount || *directoryCount <= kResourceDirectoryIndex ||
        resourceEntry + 8 > optional + *optionalSize) {
        return std::nullopt;
    }
    const auto resourceRva = view.U32(resourceEntry);
    const auto resourceSize = view.U32(resourceEntry + 4);
    if (!resourceRva || !resourceSize || *resourceSize == 0) {
        return std::nullopt;
    }
    std::vector<PeSection> sections;
    for (std::size_t i = 0; i < *sectionCount; ++i) {
        // Section headers of 40 bytes each follow the optional header at its declared size. Each
        // header must be readable in full, though zero values are accepted.
        const std::size_t header = optional + *optionalSize + i * 40;
        const auto virtualSize = view.U32(header + 8);
        const auto virtualAddress = view.U32(header + 12);
        const auto rawSize = view.U32(header + 16);
        const auto rawOffset = view.U32(header + 20);
        if (!virtualSize || !virtualAddress || !rawSize || !rawOffset) {
            return std::nullopt;
        }
        sections.push_back({*virtualAddress, *virtualSize, *rawSize, *rawOffset});
    }
    // 16 bytes is the size of a directory header, which must lie in raw data.
    const auto root = FileOffsetOfRva(sections, *resourceRva, 16);
    if (!root) {
        return std::nullopt;
    }
    // Three levels: type, name, language. Offsets are from the tree's root.
    std::size_t directory = *root;
    for (int level = 0; level < 3; ++level) {
        // A directory's header holds the named and numbered entry counts, and 8-byte entries
        // follow its 16 bytes.
        const auto named = view.U16(directory + 12);
        const auto numbered = view.U16(directory + 14);
        if (!named || !numbered) {
            return std::nullopt;
        }
        std::optional<std::uint32_t> target;
        for (std::size_t i = 0; i < std::size_t{*named} + *numbered && !target; ++i) {
            const std::size_t entry = directory + 16 + i * 8;
            const auto name = view.U32(entry);
            const auto offset = view.U32(entry + 4);
            if (!name || !offset) {
                return std::nullopt;
            }
            // At the type level only the numbered entry 16 is taken; at the name and language
            // levels the first entry is taken.
            const bool wanted = level != 0 || (!(*name & kSubdirectoryBit) && *name == kRtVersion);
            if (wanted) {
                target = *offset;
            }
        }
        if (!target) {
            return std::nullopt;
        }
        const bool isDirectory = (*target & kSubdirectoryBit) != 0;
        // Offsets within the tree count from its root, not from the image, once the subdirectory
        // bit is cleared.
        const std::size_t next = *root + (*target & ~kSubdirectoryBit);
        // The type and name levels must lead to subdirectories, and the language level must lead
        // to a data entry.
        if (level < 2) {
            if (!isDirectory) {
                return std::nullopt;
            }
            directory = next;
            continue;
        }
        if (isDirectory) {
            return std::nullopt;
        }
        // The data entry gives an RVA and a size, which, unlike the tree's own offsets, must be
        // mapped through the sections.
        const auto dataRva = view.U32(next);
        const auto dataSize = view.U32(next + 4);
        if (!dataRva || !dataSize) {
            return std::nullopt;
        }
        const auto data = FileOffsetOfRva(sections, *dataRva, *dataSize);
        // A section's raw data may claim more bytes than the file holds, so the range is checked
        // against the view again.
        if (!data || !view.Has(*data, *dataSize)) {
            return std::nullopt;
        }
        return view.Sub(*data, *dataSize);
    }
    return std::nullopt;
}

// The version resource's bytes in an NE image: the first resource of type
// 0x8010 in the resource table, its offset and length in alignment units.
std::optional<std::span<const std::uint8_t>> NeVersionResource(const ByteView& view,
                                                               std::size_t neOffset) {
    // The resource table offset is stored relative to the NE header.
    const auto tableOffset = view.U16(neOffset + 0x24);
    if (!tableOffset) {
        return std::nullopt;
    }
    std::size_t p = neOffset + *tableOffset;
    // Resource offsets and lengths are in units of 1 << shift bytes, counted from the start of the
    // file. With shift 4, offset 0x30 becomes byte 0x300.
    const auto shift = view.U16(p);
    if (!shift || *shift > 24) {
        return std::nullopt;
    }
    p += 2;
    // Each type entry holds the type, the count and 4 more bytes, followed by count entries of 12
    // bytes each. A type of 0 ends the table, and a read past the end also ends the loop.
    while (true) {
        const auto type = view.U16(p);
        const auto count = view.U16(p + 2);
        if (!type || *type == 0 || !count) {
            return std::nullopt;
        }
        p += 8;
        // The first resource of the type is taken; a count of 0 is skipped.
        if (*type == kNeRtVersion && *count > 0) {
            const auto offset = view.U16(p);
            const auto length = view.U16(p + 2);
            if (!offset || !length) {
                return std::nullopt;
            }
            const std::size_t start = std::size_t{*offset} << *shift;
            const std::size_t size = std::size_t{*length} << *shift;
            if (!view.Has(start, size)) {
                return std::nullopt;
            }
            return view.Sub(start, size);
        }
        p += std::size_t{*count} * 12;
    }
}

bool SameNameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // Only A to Z are folded; other bytes, including those of multi-byte UTF-8, must match
    // exactly.
    return std::ranges::equal(a, b, {}, lower, lower);
}

// The driver's installer wrote the name in whatever case it liked, and to the
// driver it is the same file: the exact name first, else the first of the
// folder's regular files (by name order) that differs from it only in ASCII case.
std::optional<std::filesystem::path> FindInFolderIgnoringCase(const std::filesystem::path& folder,
                                                              std::string_view fileName) {
    std::error_code error;
    const std::filesystem::path exact = folder / fileName;
    // Errors are ignored here and simply count as "not a file".
    if (std::filesystem::is_regular_file(exact, error)) {
        return exact;
    }
    // A PATH folder may hold thousands of names: each is read in place, and only one of the
    // right length is compared, then checked for being a file.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) {
        return std::nullopt;
    }
    std::optional<std::string> foundName;
    // readdir returns names in no set order, so the smallest matching name in byte order is kept:
    // "FOO.SYS" wins over "Foo.sys", since 'O' sorts before 'o'. The cheap length and name tests
    // run first, and the file-type check runs only for a name that would win.
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        std::error_code typeError;
        if (name.size() == fileName.size() && SameNameIgnoringAsciiCase(name, fileName) &&
            (!foundName || name < *foundName) &&
            std::filesystem::is_regular_file(folder / name, typeError)) {
            foundName = name;
        }
    }
    if (!foundName) {
        return std::nullopt;
    }
    return folder / *foundName;
}

} // namespace

std::optional<std::string> QueryVersionString(std::span<const std::uint8_t> image,
                                              std::string_view path) {
    const ByteView view(image);
    // The DOS header needs 0x40 bytes, which also makes the read of the new-header offset at 0x3C
    // below valid.
    if (!view.Has(0, 0x40) || image[0] != 'M' || image[1] != 'Z') {
        return std::nullopt;
    }
    const std::size_t header = *view.U32(0x3C);
    if (!view.Has(header, 4)) {
        return std::nullopt;
    }
    // "PE\0\0" marks the 32-bit resource form; "NE" marks the 16-bit one.
    if (image[header] == 'P' && image[header + 1] == 'E' && image[header + 2] == 0 &&
        image[header + 3] == 0) {
        const auto resource = PeVersionResource(view, header);
        return resource ? FindValue(*resource, path, true) : std::nullopt;
    }
    if (image[header] == 'N' && image[header + 1] == 'E') {
        const auto resource = NeVersionResource(view, header);
        return resource ? FindValue(*resource, path, false) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> QueryFileVersionString(const std::filesystem::path& file,
                                                  std::string_view path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A size error, or a file over 64 MiB, gives nullopt before any reading.
    if (error || size > kLargestImage) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // Reaching the end sets eof and fail, which is normal here; only bad() means a read error.
    if (in.bad()) {
        return std::nullopt;
    }
    return QueryVersionString(bytes, path);
}

std::optional<std::filesystem::path>
FindBesideProgramOrOnPath(std::string_view fileName, const std::filesystem::path& programFolder,
                          const std::filesystem::path& installedFolder) {
    // Search order: the program's folder, the current folder, each PATH entry in turn, then the
    // installed folder. The first folder holding a match wins, and a folder listed twice is
    // searched twice.
    std::vector<std::filesystem::path> folders;
    if (!programFolder.empty()) {
        folders.push_back(programFolder);
    }
    folders.push_back(".");
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        while (!rest.empty()) {
            const std::size_t colon = std::min(rest.find(':'), rest.size());
            // An empty PATH entry means the current folder, already searched.
            if (colon > 0) {
                folders.emplace_back(std::string(rest.substr(0, colon)));
            }
            // Drops the entry and its colon. "/a::/b" yields "/a" and "/b", skipping the empty
            // entry between them.
            rest.remove_prefix(std::min(colon + 1, rest.size()));
        }
    }
    if (!installedFolder.empty()) {
        folders.push_back(installedFolder);
    }
    for (const std::filesystem::path& folder : folders) {
        if (std::optional<std::filesystem::path> found =
                FindInFolderIgnoringCase(folder, fileName)) {
            return found;
        }
    }
    return std::nullopt;
}

} // namespace orvante
