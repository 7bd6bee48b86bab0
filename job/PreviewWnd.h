#pragma once

#include "job/logic/PreviewGeometry.h"
#include "link/RunPreview.h"
#include "model/DriverDevMode.h"

#include <QPoint>

class QPainter;
class QRegion;

namespace orvante {

class CDriverUIApp;

// The one preview drawing object of the run, kept by the application object
// (CDriverUIApp::Preview()). It is no window: a host hands it a painter on its
// own preview widget (CPreviewPane does this for every host) and storage for the
// page rectangle and region. Every picture follows from the working record at
// the moment of painting.
class CPreviewWnd : public RunPreview {
public:
    // The run's preview, drawing from its working record; made on the first call.
    static CPreviewWnd& Of(CDriverUIApp& app);
    explicit CPreviewWnd(const DriverDevMode& devMode);

    HalfSizes Half() const { return m_half; }
    // The half sizes := the portrait (landscape) size of dmPaperSize.
    void SetPortraitSize();
    void SetLandscapeSize();
    // The rectangle round centre with the current half sizes.
    void PageRect(PageRectangle& rect, QPoint centre) const;
    // region := the pixels of rect (see PageRegionRect).
    static void MakePageRegion(QRegion& region, const PageRectangle& rect);
    // A host's rebuild before it marks the new region: the half sizes as
    // PaintPage (PaintTextSample) will set them, then PageRect and MakePageRegion.
    void LayOutPage(QRegion& region, PageRectangle& rect, QPoint centre);
    void LayOutTextSample(QRegion& region, PageRectangle& rect, QPoint centre);

    // The full sheet picture round centre: sheet, cell or grid lines, watermark,
    // frame. Sets the half sizes, rect and region to what it drew.
    void PaintPage(QPainter& painter, QRegion& region, PageRectangle& rect, QPoint centre);
    // The Imaging page's picture: the sheet with the rotated sample "Text".
    void PaintTextSample(QPainter& painter, QRegion& region, PageRectangle& rect, QPoint centre);

private:
    int Number(Field field) const;
    void Paint(QPainter& painter, QRegion& region, PageRectangle& rect,
               const PreviewPicture& picture);

    const DriverDevMode& m_devMode;
    HalfSizes m_half;
};

} // namespace orvante
