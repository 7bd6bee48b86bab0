#pragma once

#include "model/DriverDevMode.h"
#include "sheet/ChoiceTable.h"

#include <QString>
#include <QtGlobal>
#include <array>

namespace orvante {

// The Layout list: pages per sheet.
inline constexpr Choice kPagesPerSheetTable[] = {
    {1, QT_TRANSLATE_NOOP("Choice", "1 Page Image Per Sheet")},
    {2, QT_TRANSLATE_NOOP("Choice", "2 Page Images Per Sheet")},
    {4, QT_TRANSLATE_NOOP("Choice", "4 Page Images Per Sheet")},
    {6, QT_TRANSLATE_NOOP("Choice", "6 Page Images Per Sheet")},
    {8, QT_TRANSLATE_NOOP("Choice", "8 Page Images Per Sheet")},
    {0, nullptr},
};

// The ready-made colour configurations under the Job page's own labels, in the
// list's order; stored colour profiles follow with kColorSetupProfile.
inline constexpr Choice kQuickColorChoices[] = {
    {0, QT_TRANSLATE_NOOP("Choice", "Automatic Color Control")},
    {1, QT_TRANSLATE_NOOP("Choice", "Graphics")},
    {2, QT_TRANSLATE_NOOP("Choice", "Grayscale")},
    {3, QT_TRANSLATE_NOOP("Choice", "Photographic")},
    {4, QT_TRANSLATE_NOOP("Choice", "Text and Spot Color")},
    {5, QT_TRANSLATE_NOOP("Choice", "Color All Black")},
    {0, nullptr},
};
inline constexpr int kColorSetupProfile = 6;

// Any Layout choice marks the record's layout as set by this page.
inline constexpr int kLayoutStamp = 602;

inline constexpr int kCopiesLow = 1;
inline constexpr int kCopiesHigh = 9999;
inline constexpr int kCopiesChars = 4;

// The read-outs of settings made on other pages.
struct JobReadOuts {
    QString paperSize;
    QString paperSource;
    QString outputBin;
    QString resolution;

    friend bool operator==(const JobReadOuts&, const JobReadOuts&) = default;
};

// The paper size code's name without its dimensions: cut before the first digit
// that follows a space, so A4 and A5 read apart ("A4", "B5 (JIS)", "Envelope #10").
// 0 reads "Custom"; a code no list holds reads empty.
QString PaperSizeReadOut(int code);
// "Match Paper Size", "Upper Tray", "Optional Tray"; any other source reads empty.
QString PaperSourceReadOut(int source);
JobReadOuts ReadOuts(const DriverDevMode& devMode);

// What the page shows after filling itself from the record (the lists' values
// are selected by the widget).
struct JobView {
    int copies = 1;
    bool collate = true;
    bool portrait = true;
    int pagesPerSheet = 1;
    bool printPageBorders = false;
    bool bordersEnabled = false;
};

// The page's rules on the working record. Every write here is one the page
// makes on the user's action, except those the activation itself makes: the
// copies clamped into range and the private orientation copy.
class JobPageLogic {
public:
    explicit JobPageLogic(DriverDevMode& devMode) : m_devMode(devMode) {}

    // Once, when the page is made: one page per sheet prints no borders.
    void Start();
    // Fills the page from the record: copies clamped and written back, the
    // private orientation copy made.
    JobView Activate();

    // The Copies box lost the focus with `typed` in it.
    void CopiesLeft(const QString& typed);

    void SetCollate(bool collate);
    void SetOrientation(bool portrait);
    // A Layout choice; true when "Print Page Borders" is to be enabled.
    bool SetPagesPerSheet(int pages);
    void SetPrintPageBorders(bool on);
    void SetFirstPageOnly(bool on);

    // Undo after its fields came back from the received record: the private
    // orientation follows, and the watermark is switched off.
    void Undo();

private:
    DriverDevMode& m_devMode;
};

// The fields Undo takes back from the record as received. The colour block and
// the profile name come back with the quick colour choice, so the list and the
// driver agree on it.
inline constexpr std::array<Field, 8> kJobUndoFields = {
    Field::dmCopies,           Field::dmCollateFlag, Field::dmOrientation, Field::dmPagesPerSheet,
    Field::dmPrintPageBorders, Field::dmColorSetup,  Field::dmColorConfig, Field::dmColorProfile,
};

} // namespace orvante
