#pragma once

#include "sheet/ChoiceTable.h"

#include <array>
#include <cstddef>

namespace orvante {

// The Paper page's lists, in the order the page shows them (never sorted).
// Each table ends with a row whose label is null, as CChoiceCombo expects.

// The sizes every source offers.
inline constexpr Choice kStandardPaperSizes[] = {
    {1, "Letter 8 1/2 x 11 in"},
    {5, "Legal 8 1/2 x 14 in"},
    {7, "Executive 7 1/4 x 10 1/2 in"},
    {9, "A4 210 x 297 mm"},
    {13, "B5 (JIS) 182 x 257 mm"},
    {14, "Folio 8 1/2 x 13 in"},
    {83, "SP Folio 8.5 x 12.4 in"},
    {84, "UK Quarto 8 x 10 in"},
    {76, "Foolscap 8 x 13 in"},
    {82, "B5 ISO 176mm x 250mm"},
    {71, "Universal"},
    {0, nullptr},
};

// Envelope and small sizes, which the optional tray cannot feed.
inline constexpr Choice kEnvelopePaperSizes[] = {
    {27, "Envelope DL 110 x 220mm"},
    {20, "Envelope #10 4 1/8 x 9 1/2"},
    {6, "Statement 5 1/2 x 8 1/2 in"},
    {11, "A5 148 x 210 mm"},
    {0, nullptr},
};

// Paper source codes.
inline constexpr int kSourceUpperTray = 1;
inline constexpr int kSourceMatchPaperSize = 7;
inline constexpr int kSourceOptionalTray = 27;
// dmSourcePaperSize has one slot per source code 0 to 28.
inline constexpr int kSourceSlots = 29;

inline constexpr Choice kSourcesWithoutOptionalTray[] = {
    {kSourceMatchPaperSize, "Match Paper Size"},
    {kSourceUpperTray, "Upper Tray"},
    {0, nullptr},
};

inline constexpr Choice kSourcesWithOptionalTray[] = {
    {kSourceMatchPaperSize, "Match Paper Size"},
    {kSourceUpperTray, "Upper Tray"},
    {kSourceOptionalTray, "Optional Tray"},
    {0, nullptr},
};

inline constexpr Choice kOutputBins[] = {
    {1, "Upper Tray"},
    {0, nullptr},
};

inline constexpr Choice kMediaTypes[] = {
    {0, "Plain Paper"},
    {1, "Transparency"},
    {3, "Thick Stock"},
    {0, nullptr},
};

// The PostScript page-size policies; -1 leaves it to the printer.
inline constexpr Choice kPaperPolicies[] = {
    {-1, "Use printer default"},
    {0, "Generate error if paper not available"},
    {1, "Ignore the requested page size"},
    {3, "Nearest available size, adjust page"},
    {4, "Next larger available size, adjust page"},
    {5, "Nearest available size, no page adjust"},
    {6, "Next larger available size, no page adjust"},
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
