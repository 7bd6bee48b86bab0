/*
 * Holds the Edit Watermark dialog's rules: the stored watermark names without "None", the selected
 * entry, and every write the dialog's boxes make to the record's watermark block. Open must run
 * first to fill m_names. ResolveName lets a typed name pick its listed entry, so ChooseName, Save
 * and Delete use the list's spelling when one matches. Text crosses between QString and the record
 * as Latin-1. The Leave methods parse box text on focus loss and return a range message instead of
 * writing when the value is refused.
 */
#include "job/logic/WatermarkEditorLogic.h"

#include "job/logic/WatermarkProfiles.h"
#include "platform/registry/RegistryStore.h"
#include "sheet/RangeCheck.h"

#include <QCoreApplication>
#include <algorithm>

namespace orvante {
namespace {

std::string Latin1(const QString& text) {
    return text.toLatin1().toStdString();
}

QString FromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsLatin1(const QString& text) {
    // A NUL character fails the test, as does anything above 0xFF; an empty text passes.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() != 0 && c.unicode() <= 0xFF; });
}

std::optional<int> InRange(int value, EditorRange range) {
    // Both bounds are inclusive.
    if (value < range.low || value > range.high) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> LeadingInRange(const QString& text, EditorRange range) {
    return InRange(LeadingInteger(text.toStdString()), range);
}

} // namespace

QString LeaveRangeMessage(EditorRange range) {
    // The shared range message with its last character dropped.
    return IntegerRangeMessage(range.low, range.high).chopped(1);
}

std::optional<QString> WatermarkNameProblem(const QString& name) {
    // The checks run in order and the first one that fails is reported: empty, "None" in any
    // letter case, too long, then non-Latin-1.
    if (name.isEmpty()) {
        return QCoreApplication::translate("WatermarkEditor",
                                           "Please enter a name for the watermark.");
    }
    if (name.compare(QLatin1String(kNoWatermarkName.data(), kNoWatermarkName.size()),
                     Qt::CaseInsensitive) == 0) {
        return QCoreApplication::translate(
            "WatermarkEditor", "\"None\" means no watermark. Please enter another name.");
    }
    if (static_cast<std::size_t>(name.size()) > kWatermarkNameMaxChars) {
        return QCoreApplication::translate("WatermarkEditor",
                                           "A watermark name can have at most %1 characters.")
            .arg(kWatermarkNameMaxChars);
    }
    if (!IsLatin1(name)) {
        return Latin1OnlyMessage(
            QCoreApplication::translate("WatermarkEditor", kWatermarkNameWhat));
    }
    return std::nullopt;
}

QString RecordText(const DriverDevMode& devMode, Field field) {
    return FromLatin1(devMode.GetText(field));
}

void SetRecordText(DriverDevMode& devMode, Field field, const QString& text) {
    devMode.SetText(field, Latin1(text));
}

WatermarkEditorLogic::WatermarkEditorLogic(DriverDevMode& devMode, RegistryStore& store)
    : m_devMode(devMode), m_store(store) {}

void WatermarkEditorLogic::Select(int index) {
    m_selected = index >= 0 && index < static_cast<int>(m_names.size()) ? index : -1;
}

void WatermarkEditorLogic::Open() {
    m_names = ListWatermarkProfiles(m_store);
    // No watermark is edited under "None".
    if (const int none = FindWatermarkName(m_names, kNoWatermarkName); none >= 0) {
        m_names.erase(m_names.begin() + none);
    }
    ChangeNames();
    m_selected = -1;
    const QString name = Name();
    if (IsLatin1(name)) {
        // A name with characters outside Latin-1 is not looked up and stays unselected.
        m_selected = FindWatermarkName(m_names, Latin1(name));
    }
    if (m_selected >= 0) {
        const QString entry = FromLatin1(m_names[static_cast<std::size_t>(m_selected)]);
        // When FindWatermarkName matched an entry that reads differently, the record takes the
        // list's spelling.
        if (entry != name) {
            SetRecordText(m_devMode, Field::dmWatermarkName, entry);
        }
        LoadOrDefaults(entry);
    }
}

QString WatermarkEditorLogic::ResolveName(const QString& typed) {
    // A typed name selects its listed entry only while nothing is selected; an existing selection
    // takes precedence over the typed text.
    if (m_selected < 0 && IsLatin1(typed)) {
        m_selected = FindWatermarkName(m_names, Latin1(typed));
    }
    if (m_selected >= 0) {
        return FromLatin1(m_names[static_cast<std::size_t>(m_selected)]);
    }
    return typed;
}

void WatermarkEditorLogic::LoadOrDefaults(const QString& name) {
    if (!LoadWatermarkProfile(m_store, m_devMode, Latin1(name))) {
        // A name that has no profile starts from the defaults with itself as the text,
        // whether it is a ready-made name or a new one.
        ApplyWatermarkDefaults(m_devMode, WatermarkFontNames::Editor, true);
    }
    // After loading, an empty text takes the name, so the block never leaves here without text.
    if (m_devMode.GetText(Field::dmWatermarkText).empty()) {
        SetRecordText(m_devMode, Field::dmWatermarkText, name);
    }
}

std::optional<QString> WatermarkEditorLogic::ChooseName(const QString& typed) {
    const QString name = ResolveName(typed);
    // Only names outside the list are checked; listed names are used as they stand.
    if (m_selected < 0) {
        if (std::optional<QString> problem = WatermarkNameProblem(name)) {
            return problem;
        }
    }
    // The same name again keeps the edits made to it.
    if (name == Name()) {
        return std::nullopt;
    }
    SetRecordText(m_devMode, Field::dmWatermarkName, name);
    LoadOrDefaults(name);
    return std::nullopt;
}

void WatermarkEditorLogic::ClearNameAndText() {
    for (Field field : {Field::dmWatermarkName, Field::dmWatermarkText}) {
        // The whole field is zeroed, so no earlier bytes remain after a shorter value.
        const std::span<std::uint8_t> bytes = m_devMode.FieldBytes(field);
        std::fill(bytes.begin(), bytes.end(), 0);
    }
}

void WatermarkEditorLogic::New() {
    m_selected = -1;
    // The defaults are applied first and the name and text cleared afterwards, leaving both empty
    // for the user to fill.
    ApplyWatermarkDefaults(m_devMode, WatermarkFontNames::Editor, false);
    ClearNameAndText();
}

void WatermarkEditorLogic::Delete(const QString& typed) {
    const QString name =
        m_selected >= 0 ? FromLatin1(m_names[static_cast<std::size_t>(m_selected)]) : typed;
    // Names that fail the check never reach the store, and the list changes only when the store
    // reports the deletion.
    if (!WatermarkNameProblem(name) && DeleteWatermarkProfile(m_store, Latin1(name))) {
        const int entry = FindWatermarkName(m_names, Latin1(name));
        // A ready-made name stays listed: without its profile it has its defaults.
        if (entry >= 0 && !IsPredefinedWatermark(Latin1(name))) {
            m_names.erase(m_names.begin() + entry);
            ChangeNames();
        }
    }
    ClearNameAndText();
    // The first listed name is then selected. ChooseName with an empty typed text resolves to it
    // through m_selected and loads it.
    m_selected = m_names.empty() ? -1 : 0;
    if (m_selected >= 0) {
        ChooseName(QString());
    }
}

void WatermarkEditorLogic::Default() {
    if (m_selected >= 0) {
        SetRecordText(m_devMode, Field::dmWatermarkName,
                      FromLatin1(m_names[static_cast<std::size_t>(m_selected)]));
    }
    m_devMode.SetText(Field::dmWatermarkText, m_devMode.GetText(Field::dmWatermarkName));
    // dmWatermarkOn is kept across the defaults, so Default changes the look without switching the
    // watermark on or off.
    const std::int64_t on = m_devMode.GetInt(Field::dmWatermarkOn);
    ApplyWatermarkDefaults(m_devMode, WatermarkFontNames::Editor, false);
    m_devMode.SetInt(Field::dmWatermarkOn, on);
}

EditorSaveOutcome WatermarkEditorLogic::Save(const QString& typed, const QString& xText,
                                             const QString& yText, const QString& sizeText) {
    using Result = EditorSaveOutcome::Result;
    const QString name = ResolveName(typed);
    // The offsets are taken before any check, so they stay in the record even when the save is
    // refused.
    LeaveOffsets(xText, yText);
    if (std::optional<QString> problem = WatermarkNameProblem(name)) {
        return {Result::NameRefused, *problem};
    }
    // Unlike LeaveSize, which takes a leading integer, Save accepts only a whole integer in the
    // size box.
    const std::optional<int> size = WholeInteger(sizeText.toStdString());
    if (!size) {
        return {Result::SizeRefused, IntegerMessage()};
    }
    if (!InRange(*size, kWatermarkSizeRange)) {
        return {Result::SizeRefused,
                IntegerRangeMessage(kWatermarkSizeRange.low, kWatermarkSizeRange.high)};
    }
    // What the boxes show is what is stored.
    m_devMode.SetInt(Field::dmWatermarkSize, *size);
    if (name != Name()) {
        SetRecordText(m_devMode, Field::dmWatermarkName, name);
    }
    const RegStatus status = SaveWatermarkProfile(m_store, m_devMode);
    if (status != RegStatus::Success) {
        QString message = QCoreApplication::translate("WatermarkEditor",
                                                      "The watermark \"%1\" could not be saved.")
                              .arg(name);
        // The store's own problem text is appended only when the store was unavailable and has
        // something to say.
        if (status == RegStatus::StoreUnavailable && !m_store.Problem().empty()) {
            message += QLatin1Char('\n') + QString::fromStdString(m_store.Problem());
        }
        return {Result::StoreFailed, message};
    }
    const std::size_t before = m_names.size();
    // The selection follows the saved name's position, and ChangeNames runs only when the list
    // grew.
    m_selected = InsertWatermarkName(m_names, Latin1(name));
    if (m_names.size() != before) {
        ChangeNames();
    }
    return {};
}

std::optional<QString> WatermarkEditorLogic::LeaveNumber(const QString& text, EditorRange range,
                                                         Field field, bool darkness) {
    const std::optional<int> value = LeadingInRange(text, range);
    if (!value) {
        return LeaveRangeMessage(range);
    }
    // A darkness box stores the range's top minus the typed value, so typing the top stores 0 and
    // typing 0 stores the top.
    m_devMode.SetInt(field, darkness ? range.high - *value : *value);
    return std::nullopt;
}

std::optional<QString> WatermarkEditorLogic::LeaveSize(const QString& text) {
    return LeaveNumber(text, kWatermarkSizeRange, Field::dmWatermarkSize, false);
}

std::optional<QString> WatermarkEditorLogic::LeaveGray(const QString& text) {
    return LeaveNumber(text, kGrayRange, Field::dmWatermarkShade, true);
}

std::optional<QString> WatermarkEditorLogic::LeaveAngle(const QString& text) {
    return LeaveNumber(text, kAngleRange, Field::dmWatermarkAngle, false);
}

void WatermarkEditorLogic::LeaveOffsets(const QString& xText, const QString& yText) {
    // Each box's leading integer is stored without a range check.
    m_devMode.SetInt(Field::dmWatermarkOffsetX, LeadingInteger(xText.toStdString()));
    m_devMode.SetInt(Field::dmWatermarkOffsetY, LeadingInteger(yText.toStdString()));
}

void WatermarkEditorLogic::LeaveText(const QString& text) {
    // An unchanged text is not written back.
    if (text != RecordText(m_devMode, Field::dmWatermarkText)) {
        SetRecordText(m_devMode, Field::dmWatermarkText, text);
    }
}

void WatermarkEditorLogic::ChooseGray() {
    m_devMode.SetInt(Field::dmWatermarkInColor, 0);
}

void WatermarkEditorLogic::SlideGray(int darkness) {
    // The same inversion as the darkness box: the slider's darkness is stored as the shade
    // kGrayRange.high minus it.
    m_devMode.SetInt(Field::dmWatermarkShade, kGrayRange.high - darkness);
}

void WatermarkEditorLogic::ChooseColor(std::optional<int> colour) {
    m_devMode.SetInt(Field::dmWatermarkInColor, 1);
    PickColor(colour);
}

void WatermarkEditorLogic::PickColor(std::optional<int> colour) {
    // No colour stores index 0.
    m_devMode.SetInt(Field::dmWatermarkShade, colour.value_or(0));
}

void WatermarkEditorLogic::ChooseFont(int index) {
    m_devMode.SetInt(Field::dmWatermarkFontIndex, index);
    // The font name is rebuilt after each index or style change so it matches the new choice.
    BuildWatermarkFontName(m_devMode, WatermarkFontNames::Editor);
}

void WatermarkEditorLogic::ChooseStyle(int style) {
    m_devMode.SetInt(Field::dmWatermarkStyle, style);
    BuildWatermarkFontName(m_devMode, WatermarkFontNames::Editor);
}

} // namespace orvante
