#include "tools/driver/queue/QueueOptionTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cups/cups.h>

namespace orvante {

namespace {

constexpr std::array kCopiesFields = {FieldSlot{Field::dmCopies}};
constexpr std::array kCollateFields = {FieldSlot{Field::dmCollateFlag}};
constexpr std::array kOrientationFields = {FieldSlot{Field::dmOrientation},
                                           FieldSlot{Field::dmOrientationPrivate}};
constexpr std::array kPaperSizeFields = {FieldSlot{Field::dmPaperSize}};
constexpr std::array kSourceFields = {FieldSlot{Field::dmDefaultSource}};
constexpr std::array kOutputBinFields = {FieldSlot{Field::dmOutputBin}};
constexpr std::array kPagesPerSheetFields = {FieldSlot{Field::dmPagesPerSheet}};
constexpr std::array kPageBorderFields = {FieldSlot{Field::dmPrintPageBorders}};
constexpr std::array kMirrorFields = {FieldSlot{Field::dmMirrorImage}};
// The colour model byte is what the driver renders by; dmColor is kept equal to it.
constexpr std::array kColorModelFields = {FieldSlot{Field::dmColorConfig, 0},
                                          FieldSlot{Field::dmColor}};
constexpr std::array kResolutionFields = {FieldSlot{Field::dmPrintQuality},
                                          FieldSlot{Field::dmYResolution},
                                          FieldSlot{Field::dmResolution}};

constexpr std::array kCollateKeywords = {
    OptionKeyword{"separate-documents-collated-copies", 1},
    OptionKeyword{"separate-documents-uncollated-copies", 0},
};
constexpr std::array kOrientationKeywords = {
    OptionKeyword{"3", 1}, // portrait
    OptionKeyword{"4", 2}, // landscape
};
// The sheet's paper sizes that have a standard name; the printer's own sizes (Universal,
// Foolscap 8 x 13 in, SP Folio) have none and are never written.
constexpr std::array kPaperSizeKeywords = {
    OptionKeyword{"na_letter_8.5x11in", 1},       OptionKeyword{"na_legal_8.5x14in", 5},
    OptionKeyword{"na_executive_7.25x10.5in", 7}, OptionKeyword{"iso_a4_210x297mm", 9},
    OptionKeyword{"jis_b5_182x257mm", 13},        OptionKeyword{"na_foolscap_8.5x13in", 14},
    OptionKeyword{"na_govt-letter_8x10in", 84},   OptionKeyword{"iso_b5_176x250mm", 82},
    OptionKeyword{"iso_dl_110x220mm", 27},        OptionKeyword{"na_number-10_4.125x9.5in", 20},
    OptionKeyword{"na_invoice_5.5x8.5in", 6},     OptionKeyword{"iso_a5_148x210mm", 11},
};
constexpr std::array kSourceKeywords = {
    OptionKeyword{"auto", 7},
    OptionKeyword{"top", 1},
    OptionKeyword{"upper", 1},
    OptionKeyword{"tray-2", 27},
};
constexpr std::array kOutputBinKeywords = {
    OptionKeyword{"top", 1},
    OptionKeyword{"upper", 1},
};
constexpr std::array kPagesPerSheetKeywords = {
    OptionKeyword{"1", 1}, OptionKeyword{"2", 2}, OptionKeyword{"4", 4},
    OptionKeyword{"6", 6}, OptionKeyword{"8", 8},
};
constexpr std::array kPageBorderKeywords = {
    OptionKeyword{"none", 0},
    OptionKeyword{"single", 1},
};
constexpr std::array kMirrorKeywords = {
    OptionKeyword{"false", 0}, OptionKeyword{"true", 1}, OptionKeyword{"no", 0},
    OptionKeyword{"yes", 1},   OptionKeyword{"off", 0},  OptionKeyword{"on", 1},
};
constexpr std::array kColorModelKeywords = {
    OptionKeyword{"color", 2},
    OptionKeyword{"monochrome", 1},
};
constexpr std::array kResolutionKeywords = {
    OptionKeyword{"300dpi", 300},
    OptionKeyword{"600dpi", 600},
    OptionKeyword{"1200dpi", 1200},
    OptionKeyword{"2400dpi", 2400},
};

constexpr std::array<OptionKeyword, 0> kNoKeywords{};

const std::array kTable = {
    QueueOption{"copies", kCopiesFields, OptionForm::Count, kNoKeywords, 1, 9999, "1"},
    QueueOption{"multiple-document-handling", kCollateFields, OptionForm::Keyword, kCollateKeywords,
                0, 0, "separate-documents-collated-copies"},
    QueueOption{"orientation-requested", kOrientationFields, OptionForm::Keyword,
                kOrientationKeywords, 0, 0, "3"},
    QueueOption{"media", kPaperSizeFields, OptionForm::Media, kPaperSizeKeywords, 0, 0, ""},
    QueueOption{"media-source", kSourceFields, OptionForm::Keyword, kSourceKeywords, 0, 0, "auto"},
    QueueOption{"output-bin", kOutputBinFields, OptionForm::Keyword, kOutputBinKeywords, 0, 0, ""},
    QueueOption{"number-up", kPagesPerSheetFields, OptionForm::Keyword, kPagesPerSheetKeywords, 0,
                0, "1"},
    QueueOption{"page-border", kPageBorderFields, OptionForm::Keyword, kPageBorderKeywords, 0, 0,
                "none"},
    QueueOption{"mirror", kMirrorFields, OptionForm::Keyword, kMirrorKeywords, 0, 0, "false"},
    QueueOption{"print-color-mode", kColorModelFields, OptionForm::Keyword, kColorModelKeywords, 0,
                0, ""},
    QueueOption{"printer-resolution", kResolutionFields, OptionForm::Resolution,
                kResolutionKeywords, 0, 0, ""},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::optional<std::int64_t> ParseNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "600dpi" or "600x600dpi"; a resolution of unequal directions has no record form.
std::optional<std::int64_t> ParseResolution(std::string_view text) {
    const std::string lower = Lower(text);
    std::string_view rest = lower;
    if (!rest.ends_with("dpi")) {
        return std::nullopt;
    }
    rest.remove_suffix(3);
    const std::size_t cross = rest.find('x');
    const std::optional<std::int64_t> across = ParseNumber(rest.substr(0, cross));
    if (!across || *across <= 0) {
        return std::nullopt;
    }
    if (cross != std::string_view::npos && ParseNumber(rest.substr(cross + 1)) != across) {
        return std::nullopt;
    }
    return across;
}

// The standard name of a paper size given by its standard, legacy or printer-description
// name; the library's answers live in a buffer of its own, so they are copied at once.
std::string CanonicalMedia(std::string_view text) {
    const std::string name(text);
    for (auto lookup : {pwgMediaForPWG, pwgMediaForLegacy, pwgMediaForPPD}) {
        if (const pwg_media_t* media = lookup(name.c_str()); media != nullptr && media->pwg) {
            return media->pwg;
        }
    }
    return Lower(text);
}

} // namespace

std::span<const QueueOption> QueueOptionTable() {
    return kTable;
}

const QueueOption* FindQueueOption(std::string_view name) {
    const auto found = std::ranges::find_if(
        kTable, [&](const QueueOption& option) { return option.name == name; });
    return found == kTable.end() ? nullptr : &*found;
}

std::string CanonicalOptionText(const QueueOption& option, std::string_view text) {
    switch (option.form) {
    case OptionForm::Count:
        if (const std::optional<std::int64_t> number = ParseNumber(text)) {
            return std::to_string(*number);
        }
        return std::string(text);
    case OptionForm::Media:
        return CanonicalMedia(text);
    case OptionForm::Resolution:
        if (const std::optional<std::int64_t> dpi = ParseResolution(text)) {
            return std::to_string(*dpi) + "dpi";
        }
        return Lower(text);
    case OptionForm::Keyword:
        break;
    }
    return Lower(text);
}

std::optional<std::int64_t> RecordValueOf(const QueueOption& option, std::string_view text) {
    if (option.form == OptionForm::Count) {
        const std::optional<std::int64_t> number = ParseNumber(text);
        if (!number || *number < option.min || *number > option.max) {
            return std::nullopt;
        }
        return number;
    }
    const std::string canonical = CanonicalOptionText(option, text);
    for (const OptionKeyword& keyword : option.keywords) {
        if (CanonicalOptionText(option, keyword.text) == canonical) {
            return keyword.value;
        }
    }
    return std::nullopt;
}

std::vector<std::string> TextsForRecordValue(const QueueOption& option, std::int64_t value) {
    std::vector<std::string> texts;
    if (option.form == OptionForm::Count) {
        if (value >= option.min && value <= option.max) {
            texts.push_back(std::to_string(value));
        }
        return texts;
    }
    for (const OptionKeyword& keyword : option.keywords) {
        if (keyword.value == value) {
            texts.emplace_back(keyword.text);
        }
    }
    return texts;
}

std::int64_t ReadOptionField(const QueueOption& option, const DriverDevMode& record) {
    const FieldSlot& slot = option.fields.front();
    return record.GetInt(slot.field, slot.index);
}

void WriteOptionField(const QueueOption& option, std::int64_t value, DriverDevMode& record) {
    for (const FieldSlot& slot : option.fields) {
        record.SetInt(slot.field, value, slot.index);
    }
}

bool IsSupported(const SupportedOptions& supported, const QueueOption& option,
                 std::string_view text) {
    const auto found = supported.find(option.name);
    if (found == supported.end()) {
        return true;
    }
    const std::string canonical = CanonicalOptionText(option, text);
    const SupportedValues& values = found->second;
    if (std::ranges::any_of(values.texts, [&](const std::string& value) {
            return CanonicalOptionText(option, value) == canonical;
        })) {
        return true;
    }
    const std::optional<std::int64_t> number = ParseNumber(canonical);
    return number && std::ranges::any_of(values.ranges, [&](const auto& range) {
               return *number >= range.first && *number <= range.second;
           });
}

void ApplyQueueOptions(const OptionValues& options, const SupportedOptions& supported,
                       DriverDevMode& record) {
    for (const QueueOption& option : kTable) {
        const auto found = options.find(option.name);
        if (found == options.end() || !IsSupported(supported, option, found->second)) {
            continue;
        }
        if (const std::optional<std::int64_t> value = RecordValueOf(option, found->second)) {
            WriteOptionField(option, *value, record);
        }
    }
}

std::vector<UserOptionChange> UserOptionChanges(const DriverDevMode& record,
                                                const OptionValues& queueDefaults,
                                                const SupportedOptions& supported) {
    std::vector<UserOptionChange> changes;
    for (const QueueOption& option : kTable) {
        const std::vector<std::string> texts =
            TextsForRecordValue(option, ReadOptionField(option, record));
        const auto text = std::ranges::find_if(texts, [&](const std::string& candidate) {
            return IsSupported(supported, option, candidate);
        });
        if (text == texts.end()) {
            continue;
        }
        const auto queueDefault = queueDefaults.find(option.name);
        const std::string_view defaultText = queueDefault != queueDefaults.end()
                                                 ? std::string_view(queueDefault->second)
                                                 : option.implicitDefault;
        if (!defaultText.empty() &&
            CanonicalOptionText(option, defaultText) == CanonicalOptionText(option, *text)) {
            changes.push_back({std::string(option.name), std::nullopt});
        } else {
            changes.push_back({std::string(option.name), *text});
        }
    }
    return changes;
}

} // namespace orvante
