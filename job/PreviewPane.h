#pragma once

#include "job/PreviewWnd.h"

#include <QRegion>
#include <QWidget>

class QGroupBox;

namespace orvante {

// The pages and the dialog that show the preview, each with its own rule.
enum class PreviewHost {
    JobPage,            // PaintPage, centre 15 pixels above the box's centre
    WatermarkDialog,    // PaintPage
    MultipleImagesPage, // PaintPage
    ColorPage,          // PaintPage
    ImagingPage,        // PaintTextSample
};

// The small widget a host puts into its "Preview" group box. It keeps the
// host's preview state (PreviewCentre, page rectangle and region) and paints
// with the application's CPreviewWnd.
//
// A host:
//   - in OnCreate:
//     m_preview = CPreviewPane::Install(*m_ui->previewBox, CPreviewWnd::Of(App()), host);
//   - after each change of a field the picture shows: m_preview->Refresh();
// Painting and activation need nothing more: the widget repaints itself.
class CPreviewPane : public QWidget {
    Q_OBJECT
public:
    CPreviewPane(CPreviewWnd& preview, PreviewHost host, QWidget* parent = nullptr);

    // Makes a pane filling box (its only content) and returns it.
    static CPreviewPane* Install(QGroupBox& box, CPreviewWnd& preview, PreviewHost host);

    // The refresh after a change: marks the old page region for repainting,
    // rebuilds the rectangle and region from the record as the host's drawing
    // will lay them out, and marks the new region.
    void Refresh();

    PreviewHost Host() const { return m_host; }
    QPoint PreviewCentre() const { return m_centre; }
    const PageRectangle& Rectangle() const { return m_rect; }
    const QRegion& Region() const { return m_region; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();

    CPreviewWnd& m_preview;
    PreviewHost m_host;
    QPoint m_centre;
    PageRectangle m_rect;
    QRegion m_region;
};

} // namespace orvante
