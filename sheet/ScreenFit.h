#pragma once

class QWidget;

namespace orvante {

// Runs the layouts a widget just shown or changed has asked for (each tells its parent in a
// posted event, one parent at a time), so they are done before the next step reads them.
void LayOutNow();

// A window takes the size its contents need at the current font and scale, never more than its
// screen's available area, and stays inside that area. It grows to its layout's wish (a page
// made later may want more room) and never shrinks below what the user gave it.
void FitToScreen(QWidget& window);

// FitToScreen as the window first shows, before the toolkit places it: the toolkit's own first
// size stops at two thirds of the screen, and its minimum is the layout's, screen or no screen.
void FitToScreenOnShow(QWidget& window);

// A form's fixed widest size for a control (a narrow number field), given in pixels at the
// font the form was drawn with, never cuts the control below what it needs at the current
// font and scale.
void KeepMinimumSizes(QWidget& root);

} // namespace orvante
