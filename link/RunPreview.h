#pragma once

namespace orvante {

// The run's preview drawing object as the run keeps it: the preview library makes it from
// the working record on first use (CPreviewWnd::Of) and alone looks inside; the run only
// owns it, so this layer links no painting code.
class RunPreview {
public:
    virtual ~RunPreview() = default;
};

} // namespace orvante
