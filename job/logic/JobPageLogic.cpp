/*
 * Turns the working record into the Job page's read-outs and view, and writes the page's choices
 * back into the record. The free functions build the paper size, source, bin and resolution
 * labels. JobPageLogic's methods each set a few record fields; Start, Activate and Undo keep the
 * copies kept in dmOrientationPrivate and the borders flag consistent with the main fields.
 */
#include "job/logic/JobPageLogic.h"

#include "paper/logic/PaperChoices.h"
#include "sheet/RangeCheck.h"

#include <QCoreApplication>
#include <algorithm>

namespace orvante {

// Code 0 is the custom size, and a code missing from the table gives an empty string. Otherwise
// the translated label is cut before its first number that follows a space; for example, "Letter
// 8.5 x 11 in" reads "Letter".
QString PaperSizeReadOut(int code) {
    if (code == 0) {
        return QCoreApplication::translate("JobPage", "Custom");
    }
    const char* name = LabelForValue(kAllPaperSizes.data(), code);
    if (!name) {
        return {};
    }
    const QString label = QCoreApplication::translate("Choice", name);
    // Starting at 1 keeps a label whose first character is a digit whole.
    for (qsizetype i = 1; i < label.size(); ++i) {
        if (label[i].isDigit() && label[i - 1] == QLatin1Char(' ')) {
            return label.left(i).trimmed();
        }
    }
    return label;
}

QString PaperSourceReadOut(int source) {
    // A source missing from the table gives an empty string.
    const char* name = LabelForValue(kSourcesWithOptionalTray, source);
    return name ? QCoreApplication::translate("Choice", name) : QString();
}

JobReadOuts ReadOuts(const DriverDevMode& devMode) {
    // The bin read-out is always the label of value 1, and the resolution is shown as its plain
    // number.
    return {PaperSizeReadOut(static_cast<int>(devMode.GetInt(Field::dmPaperSize))),
            PaperSourceReadOut(static_cast<int>(devMode.GetInt(Field::dmDefaultSource))),
            QCoreApplication::translate("Choice", LabelForValue(kOutputBins, 1)),
            QString::number(devMode.GetInt(Field::dmResolution))};
}

void JobPageLogic::Start() {
    // With one page per sheet there are no page borders, so the flag is cleared.
    if (m_devMode.GetInt(Field::dmPagesPerSheet) == 1) {
        m_devMode.SetInt(Field::dmPrintPageBorders, 0);
    }
}

JobView JobPageLogic::Activate() {
    // Copies are clamped into range and written back, so the record and the view agree;
    // dmOrientationPrivate is reset to the main orientation on each activation.
    const auto copies =
        std::clamp<std::int64_t>(m_devMode.GetInt(Field::dmCopies), kCopiesLow, kCopiesHigh);
    m_devMode.SetInt(Field::dmCopies, copies);
    const std::int64_t orientation = m_devMode.GetInt(Field::dmOrientation);
    m_devMode.SetInt(Field::dmOrientationPrivate, orientation);

    JobView view;
    view.copies = static_cast<int>(copies);
    view.collate = m_devMode.GetInt(Field::dmCollateFlag) != 0;
    view.portrait = orientation == 1;
    view.pagesPerSheet = static_cast<int>(m_devMode.GetInt(Field::dmPagesPerSheet));
    view.printPageBorders = m_devMode.GetInt(Field::dmPrintPageBorders) != 0;
    view.bordersEnabled = view.pagesPerSheet > 1;
    return view;
}

void JobPageLogic::CopiesLeft(const QString& typed) {
    // The leading integer of the typed text is stored with no range check here; Activate clamps it
    // the next time it runs.
    m_devMode.SetInt(Field::dmCopies, LeadingInteger(typed.toStdString()));
}

void JobPageLogic::SetCollate(bool collate) {
    m_devMode.SetInt(Field::dmCollateFlag, collate ? 1 : 0);
}

void JobPageLogic::SetOrientation(bool portrait) {
    // 1 stands for portrait and 2 for landscape, and both orientation fields are written.
    const int orientation = portrait ? 1 : 2;
    m_devMode.SetInt(Field::dmOrientation, orientation);
    m_devMode.SetInt(Field::dmOrientationPrivate, orientation);
}

bool JobPageLogic::SetPagesPerSheet(int pages) {
    m_devMode.SetInt(Field::dmPagesPerSheet, pages);
    m_devMode.SetInt(Field::dmLayoutStamp, kLayoutStamp);
    // True when page borders become available, that is, for more than one page per sheet.
    return pages > 1;
}

void JobPageLogic::SetPrintPageBorders(bool on) {
    m_devMode.SetInt(Field::dmPrintPageBorders, on ? 1 : 0);
}

void JobPageLogic::SetFirstPageOnly(bool on) {
    m_devMode.SetInt(Field::dmWatermarkFirstPageOnly, on ? 1 : 0);
}

void JobPageLogic::Undo() {
    // Undo resets the private orientation and turns the watermark off, with its name set to
    // "None".
    m_devMode.SetInt(Field::dmOrientationPrivate, m_devMode.GetInt(Field::dmOrientation));
    m_devMode.SetText(Field::dmWatermarkName, "None");
    m_devMode.SetInt(Field::dmWatermarkOn, 0);
    m_devMode.SetInt(Field::dmWatermarkFirstPageOnly, 0);
}

} // namespace orvante
