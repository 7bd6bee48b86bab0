// The Imaging page's rules on a record, without widgets.
#include "color/logic/ImagingPageLogic.h"
#include "tools/driver/DriverStandIn.h"

#include <gtest/gtest.h>

namespace orvante {
namespace {

// Every case here starts from the record given by MakeDriverDefaultSettings, so expected views
// follow from those defaults unless a case sets a field.
DriverDevMode Defaults() {
    return MakeDriverDefaultSettings().devMode;
}

// Get narrows GetInt to int so fields compare directly with int literals.
int Get(const DriverDevMode& devMode, Field field) {
    return static_cast<int>(devMode.GetInt(field));
}

// Every byte outside the listed fields is as it was.
void ExpectOnlyChanged(const DriverDevMode& before, const DriverDevMode& after,
                       std::initializer_list<Field> fields) {
    // The listed fields are copied back from before into a copy of after. If any other byte
    // differs, restored no longer equals before. The listed fields may or may not have changed.
    DriverDevMode restored = after;
    restored.CopyFieldsFrom(before, fields);
    EXPECT_EQ(restored, before);
}

// name becomes the test's name, record lists the fields set on the defaults, and shown is the view
// ActivateImaging must return.
struct ActivationCase {
    const char* name;
    std::vector<std::pair<Field, int>> record;
    ImagingView shown;
};

class ImagingActivation : public testing::TestWithParam<ActivationCase> {};

// Every case also requires dmTonerSaving to be 0 after activation and every other field to be
// untouched.
TEST_P(ImagingActivation, ShowsTheRecordAndClearsOnlyTonerSaving) {
    DriverDevMode devMode = Defaults();
    for (const auto& [field, value] : GetParam().record) {
        devMode.SetInt(field, value);
    }
    const DriverDevMode before = devMode;
    EXPECT_EQ(ActivateImaging(devMode), GetParam().shown);
    EXPECT_EQ(Get(devMode, Field::dmTonerSaving), 0);
    ExpectOnlyChanged(before, devMode, {Field::dmTonerSaving});
}

// The arguments are taken in ImagingView's order, and the scaling text is converted from Latin-1.
ImagingView View(int rotation, bool margins, int dpi, int bits, bool smoothing, bool negative,
                 bool negativeEnabled, bool mirror, const char* scaling, int slider) {
    return {rotation,
            margins,
            dpi,
            bits,
            smoothing,
            negative,
            negativeEnabled,
            mirror,
            QString::fromLatin1(scaling),
            slider};
}

// Rotations other than 0, 90, 180 and 270 show as 0, and any nonzero margin flag counts as
// default. Unlisted 720 dpi and 3 bits show as stored, and the negative box is enabled only when
// dmColor is 1. Scaling text is the stored number while the slider is held to 10..400: 5 gives 10,
// 1000 gives 400 and -20 gives 10.
INSTANTIATE_TEST_SUITE_P(
    Records, ImagingActivation,
    testing::Values(ActivationCase{"DriverDefaults",
                                   {},
                                   View(0, true, 600, 8, true, false, false, false, "100", 100)},
                    ActivationCase{"Rotation90",
                                   {{Field::dmRotation, 90}},
                                   View(90, true, 600, 8, true, false, false, false, "100", 100)},
                    ActivationCase{"Rotation180",
                                   {{Field::dmRotation, 180}},
                                   View(180, true, 600, 8, true, false, false, false, "100", 100)},
                    ActivationCase{"Rotation270",
                                   {{Field::dmRotation, 270}},
                                   View(270, true, 600, 8, true, false, false, false, "100", 100)},
                    ActivationCase{"Rotation45ShowsZero",
                                   {{Field::dmRotation, 45}},
                                   View(0, true, 600, 8, true, false, false, false, "100", 100)},
                    ActivationCase{"RotationMinus90ShowsZero",
                                   {{Field::dmRotation, -90}},
                                   View(0, true, 600, 8, true, false, false, false, "100", 100)},
                    ActivationCase{"NoMargins",
                                   {{Field::dmDefaultMargins, 0}},
                                   View(0, false, 600, 8, true, false, false, false, "100", 100)},
                    ActivationCase{"AnyNonZeroMarginsIsDefault",
                                   {{Field::dmDefaultMargins, 7}},
                                   View(0, true, 600, 8, true, false, false, false, "100", 100)},
                    ActivationCase{"UnlistedResolutionAndBits",
                                   {{Field::dmPrintQuality, 720}, {Field::dmBitsPerPixel, 3}},
                                   View(0, true, 720, 3, true, false, false, false, "100", 100)},
                    ActivationCase{"MonochromeOffersNegative",
                                   {{Field::dmColor, 1}, {Field::dmNegativeImage, 1}},
                                   View(0, true, 600, 8, true, true, true, false, "100", 100)},
                    ActivationCase{"ColourKeepsNegativeShownButDisabled",
                                   {{Field::dmColor, 2}, {Field::dmNegativeImage, 1}},
                                   View(0, true, 600, 8, true, true, false, false, "100", 100)},
                    ActivationCase{"TonerSavingFromTheDriverIsCleared",
                                   {{Field::dmTonerSaving, 1}, {Field::dmBitmapSmoothing, 0}},
                                   View(0, true, 600, 8, false, false, false, false, "100", 100)},
                    ActivationCase{"Mirror",
                                   {{Field::dmMirrorImage, 1}},
                                   View(0, true, 600, 8, true, false, false, true, "100", 100)},
                    ActivationCase{"ScalingBelowTheSlider",
                                   {{Field::dmScaling, 5}},
                                   View(0, true, 600, 8, true, false, false, false, "5", 10)},
                    ActivationCase{"Scaling1000ShownWhole",
                                   {{Field::dmScaling, 1000}},
                                   View(0, true, 600, 8, true, false, false, false, "1000", 400)},
                    ActivationCase{"NegativeScaling",
                                   {{Field::dmScaling, -20}},
                                   View(0, true, 600, 8, true, false, false, false, "-20", 10)}),
    [](const testing::TestParamInfo<ActivationCase>& info) { return info.param.name; });

TEST(ImagingRules, AResolutionGoesIntoAllThreeFields) {
    // Each table ends at a row with a null label. The Y resolution and resolution start at 300 and
    // 1200, so every row has at least one field that must change.
    for (const Choice* row = kResolutions; row->label; ++row) {
        DriverDevMode devMode = Defaults();
        devMode.SetInt(Field::dmYResolution, 300);
        devMode.SetInt(Field::dmResolution, 1200);
        const DriverDevMode before = devMode;
        ChooseResolution(devMode, row->value);
        for (Field field : {Field::dmPrintQuality, Field::dmYResolution, Field::dmResolution}) {
            EXPECT_EQ(Get(devMode, field), row->value) << row->label;
        }
        ExpectOnlyChanged(before, devMode,
                          {Field::dmPrintQuality, Field::dmYResolution, Field::dmResolution});
    }
}

TEST(ImagingRules, TheListsOfferTheirValues) {
    const std::vector<std::pair<int, std::string>> resolutions = {
        {300, "300 dpi"}, {600, "600 dpi"}, {1200, "1200 dpi"}, {2400, "2400 dpi"}};
    const std::vector<std::pair<int, std::string>> bits = {
        {1, "1 bpp"}, {2, "2 bpp"}, {4, "4 bpp"}, {8, "8 bpp"}};
    // rows walks a table up to its null-label row and pairs each value with its label, in table
    // order.
    const auto rows = [](const Choice* table) {
        std::vector<std::pair<int, std::string>> out;
        for (const Choice* row = table; row->label; ++row) {
            out.emplace_back(row->value, row->label);
        }
        return out;
    };
    EXPECT_EQ(rows(kResolutions), resolutions);
    EXPECT_EQ(rows(kBitsPerPixelChoices), bits);
}

// One value of each list: what the record holds, what the list shows when it
// is left, and what the record then holds.
struct Leaving {
    int stored;
    // shown is nullopt when the list has nothing selected.
    std::optional<int> shown;
    int kept;
};
struct LeaveCase {
    const char* name;
    Leaving resolution;
    Leaving bits;
};

class LeavingAList : public testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingAList, WritesTheShownItemUnlessTheRecordHoldsOneTheListLacks) {
    const LeaveCase& c = GetParam();
    DriverDevMode devMode = Defaults();
    // ChooseResolution is used to set up the record so all three resolution fields start equal.
    ChooseResolution(devMode, c.resolution.stored);
    devMode.SetInt(Field::dmBitsPerPixel, c.bits.stored);
    const DriverDevMode before = devMode;
    LeaveResolutionList(devMode, c.resolution.shown);
    LeaveBitsPerPixelList(devMode, c.bits.shown);
    for (Field field : {Field::dmPrintQuality, Field::dmYResolution, Field::dmResolution}) {
        EXPECT_EQ(Get(devMode, field), c.resolution.kept);
    }
    EXPECT_EQ(Get(devMode, Field::dmBitsPerPixel), c.bits.kept);
    ExpectOnlyChanged(
        before, devMode,
        {Field::dmPrintQuality, Field::dmYResolution, Field::dmResolution, Field::dmBitsPerPixel});
}

// A listed value is replaced by the shown item, as 600 becomes 1200 and 8 becomes 2. An unlisted
// value such as 720 or 3, or a zero, is kept even though the list shows 300 or 1. With nothing
// selected the stored value stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingAList,
    testing::Values(LeaveCase{"ListedAndShown", {600, 600, 600}, {8, 8, 8}},
                    LeaveCase{"ListedShownAnother", {600, 1200, 1200}, {8, 2, 2}},
                    LeaveCase{"UnlistedKept", {720, 300, 720}, {3, 1, 3}},
                    LeaveCase{"ZeroKept", {0, 300, 0}, {0, 1, 0}},
                    LeaveCase{"NothingSelected", {600, std::nullopt, 600}, {8, std::nullopt, 8}}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// The return value is the slider position, while dmScaling keeps the parsed number. A leading
// space is skipped, parsing stops at the first non-digit, and text with no digits stores 0.
// Out-of-range numbers are held at -32768 or 32767.
TEST(ImagingRules, TypedScalingIsItsLeadingInteger) {
    const struct {
        const char* text;
        int stored;
        int slider;
    } cases[] = {
        {"250", 250, 250},
        {"5", 5, 10},
        {"", 0, 10},
        {"abc", 0, 10},
        {"12a", 12, 12},
        {" 42", 42, 42},
        {"-7", -7, 10},
        {"400", 400, 400},
        {"401", 401, 400},
        {"999", 999, 400},
        {"1000", 1000, 400},
        // Only a paste from the context menu gets past the typing limit: held
        // at the field's end rather than wrapped to 4464, which would pass.
        {"70000", 32767, 400},
        {"-70000", -32768, 10},
    };
    for (const auto& c : cases) {
        DriverDevMode devMode = Defaults();
        const DriverDevMode before = devMode;
        EXPECT_EQ(TypeScaling(devMode, QString::fromLatin1(c.text)), c.slider) << c.text;
        EXPECT_EQ(Get(devMode, Field::dmScaling), c.stored) << c.text;
        ExpectOnlyChanged(before, devMode, {Field::dmScaling});
    }
}

TEST(ImagingRules, TheSliderStoresItsPositionAndGivesTheText) {
    // Every position from 10 to 400 is stored as it is and returned as its decimal text.
    for (int position : {10, 25, 100, 375, 400}) {
        DriverDevMode devMode = Defaults();
        EXPECT_EQ(MoveScalingSlider(devMode, position), QString::number(position));
        EXPECT_EQ(Get(devMode, Field::dmScaling), position);
    }
}

// Each choice writes exactly its field. ChooseMargins stores 0 or 1 from its flag, and
// ExpectOnlyChanged shows nothing else moved.
TEST(ImagingRules, ChoicesWriteTheirFieldOnly) {
    DriverDevMode devMode = Defaults();
    DriverDevMode before = devMode;
    ChooseRotation(devMode, 270);
    EXPECT_EQ(Get(devMode, Field::dmRotation), 270);
    ChooseMargins(devMode, false);
    EXPECT_EQ(Get(devMode, Field::dmDefaultMargins), 0);
    ChooseMargins(devMode, true);
    EXPECT_EQ(Get(devMode, Field::dmDefaultMargins), 1);
    ChooseBitsPerPixel(devMode, 2);
    EXPECT_EQ(Get(devMode, Field::dmBitsPerPixel), 2);
    ExpectOnlyChanged(before, devMode,
                      {Field::dmRotation, Field::dmDefaultMargins, Field::dmBitsPerPixel});
}

TEST(ImagingRules, ShownRotationAndSliderPosition) {
    EXPECT_EQ(ShownRotation(0), 0);
    EXPECT_EQ(ShownRotation(90), 90);
    EXPECT_EQ(ShownRotation(180), 180);
    EXPECT_EQ(ShownRotation(270), 270);
    // 360 and 1 show as 0, the same fallback that activation uses for 45 and -90.
    EXPECT_EQ(ShownRotation(360), 0);
    EXPECT_EQ(ShownRotation(1), 0);
    // SliderPosition holds its input to 10..400: -5 gives 10, 399 stays 399 and 32767 gives 400.
    EXPECT_EQ(SliderPosition(-5), 10);
    EXPECT_EQ(SliderPosition(10), 10);
    EXPECT_EQ(SliderPosition(399), 399);
    EXPECT_EQ(SliderPosition(32767), 400);
}

} // namespace
} // namespace orvante
