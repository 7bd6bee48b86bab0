#pragma once

#include "sheet/ChoiceTable.h"

#include <QtGlobal>
#include <array>
#include <cstddef>

namespace orvante {

// The Paper page's lists, in the order the page shows them (never sorted).
// Each table ends with a row whose label is null, as CChoiceCombo expects.

// The sizes every source offers.
inline constexpr Choice kStandardPaperSizes[] = {
    {1, QT_TRANSLATE_NOOP("Choice", "Letter 8 1/2 x 11 in")},
    {5, QT_TRANSLATE_NOOP("Choice", "Legal 8 1/2 x 14 in")},
    {7, QT_TRANSLATE_NOOP("Choice", "Executive 7 1/4 x 10 1/2 in")},
    {9, QT_TRANSLATE_NOOP("Choice", "A4 210 x 297 mm")},
    {13, QT_TRANSLATE_NOOP("Choice", "B5 (JIS) 182 x 257 mm")},
    {14, QT_TRANSLATE_NOOP("Choice", "Folio 8 1/2 x 13 in")},
    {83, QT_TRANSLATE_NOOP("Choice", "SP Folio 8.5 x 12.4 in")},
    {84, QT_TRANSLATE_NOOP("Choice", "UK Quarto 8 x 10 in")},
    {76, QT_TRANSLATE_NOOP("Choice", "Foolscap 8 x 13 in")},
    {82, QT_TRANSLATE_NOOP("Choice", "B5 ISO 176mm x 250mm")},
    {71, QT_TRANSLATE_NOOP("Choice", "Universal")},
    {0, nullptr},
};

// Envelope and small sizes, which the optional tray cannot feed.
inline constexpr Choice kEnvelopePaperSizes[] = {
    {27, QT_TRANSLATE_NOOP("Choice", "Envelope DL 110 x 220mm")},
    {20, QT_TRANSLATE_NOOP("Choice", "Envelope #10 4 1/8 x 9 1/2")},
    {6, QT_TRANSLATE_NOOP("Choice", "Statement 5 1/2 x 8 1/2 in")},
    {11, QT_TRANSLATE_NOOP("Choice", "A5 148 x 210 mm")},
    {0, nullptr},
};

// Paper source codes.
inline constexpr int kSourceUpperTray = 1;
inline constexpr int kSourceMatchPaperSize = 7;
inline constexpr int kSourceOptionalTray = 27;
// dmSourcePaperSize has one slot per source code 0 to 28.
inline constexpr int kSourceSlots = 29;

inline constexpr Choice kSourcesWithoutOptionalTray[] = {
    {kSourceMatchPaperSize, QT_TRANSLATE_NOOP("Choice", "Match Paper Size")},
    {kSourceUpperTray, QT_TRANSLATE_NOOP("Choice", "Upper Tray")},
    {0, nullptr},
};

inline constexpr Choice kSourcesWithOptionalTray[] = {
    {kSourceMatchPaperSize, QT_TRANSLATE_NOOP("Choice", "Match Paper Size")},
    {kSourceUpperTray, QT_TRANSLATE_NOOP("Choice", "Upper Tray")},
    {kSourceOptionalTray, QT_TRANSLATE_NOOP("Choice", "Optional Tray")},
    {0, nullptr},
};

inline constexpr Choice kOutputBins[] = {
    {1, QT_TRANSLATE_NOOP("Choice", "Upper Tray")},
    {0, nullptr},
};

inline constexpr Choice kMediaTypes[] = {
    {0, QT_TRANSLATE_NOOP("Choice", "Plain Paper")},
    {1, QT_TRANSLATE_NOOP("Choice", "Transparency")},
    {3, QT_TRANSLATE_NOOP("Choice", "Thick Stock")},
    {0, nullptr},
};

// The PostScript page-size policies; -1 leaves it to the printer.
inline constexpr Choice kPaperPolicies[] = {
    {-1, QT_TRANSLATE_NOOP("Choice", "Use printer default")},
    {0, QT_TRANSLATE_NOOP("Choice", "Generate error if paper not available")},
    {1, QT_TRANSLATE_NOOP("Choice", "Ignore the requested page size")},
    {3, QT_TRANSLATE_NOOP("Choice", "Nearest available size, adjust page")},
    {4, QT_TRANSLATE_NOOP("Choice", "Next larger available size, adjust page")},
    {5, QT_TRANSLATE_NOOP("Choice", "Nearest available size, no page adjust")},
    {6, QT_TRANSLATE_NOOP("Choice", "Next larger available size, no page adjust")},
    {0, nullptr},
};

namespace detail {

// Two choice tables as one, so each text is written once.
template <std::size_t N, std::size_t M>
constexpr std::array<Choice, N + M - 1> JoinChoices(const Choice (&first)[N],
                                                    const Choice (&second)[M]) {
    std::array<Choice, N + M - 1> rows{};
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        rows[n++] = first[i];
    }
    for (std::size_t i = 0; i < M; ++i) {
        rows[n++] = second[i];
    }
    return rows;
}

} // namespace detail

// The standard sizes followed by the envelope sizes.
inline constexpr auto kAllPaperSizes =
    detail::JoinChoices(kStandardPaperSizes, kEnvelopePaperSizes);

// "Paper Size" for a source: the standard sizes, then the envelope sizes
// unless the source is the optional tray.
constexpr const Choice* PaperSizeChoices(int source) {
    return source == kSourceOptionalTray ? kStandardPaperSizes : kAllPaperSizes.data();
}

// "Source" and the special-page lists: the optional tray only while the
// optional input bin is installed.
constexpr const Choice* SourceChoices(bool optionalBinInstalled) {
    return optionalBinInstalled ? kSourcesWithOptionalTray : kSourcesWithoutOptionalTray;
}

constexpr bool IsStandardPaperSize(int value) {
    for (const Choice* row = kStandardPaperSizes; row->label; ++row) {
        if (row->value == value) {
            return true;
        }
    }
    return false;
}

} // namespace orvante
