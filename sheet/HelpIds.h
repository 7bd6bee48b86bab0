#pragma once

// Help context numbers. A page's context is its dialog number, a control's its
// control number; the shipped help document has one topic for each number in
// use. OK and Cancel answer with 1 and 2 (HelpContextChoice.h).
//
// Dialog numbers: the pages 131 to 140 in tab order; 172 is the Edit Watermark
// dialog. Control numbers: each page has a block of its own, 100 wide, so pages
// built separately never collide:
//   Job 1100, Paper 1200, Color 1300, Imaging 1400, Multiple Images 1500,
//   Output 1600, Consumables 1700, Fonts 1800, Settings 1900, About 2000,
//   Edit Watermark dialog 2100; the sheet's own controls 1000.
namespace orvante::help {

inline constexpr int kJobPage = 131;
inline constexpr int kPaperPage = 132;
inline constexpr int kColorPage = 133;
inline constexpr int kImagingPage = 134;
inline constexpr int kMultipleImagesPage = 135;
inline constexpr int kOutputPage = 136;
inline constexpr int kConsumablesPage = 137;
inline constexpr int kFontsPage = 138;
inline constexpr int kSettingsPage = 139;
inline constexpr int kAboutPage = 140;
inline constexpr int kEditWatermarkDialog = 172;

// Every page's "&Undo" button.
inline constexpr int kUndoButton = 1001;

inline constexpr int kAboutVersionText = 2001;
inline constexpr int kAboutRestoreDefaults = 2002;

} // namespace orvante::help
