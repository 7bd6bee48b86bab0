/*
 * Connects the Imaging page's controls to the ImagingPageLogic functions that read and write the
 * working record, and shows what they return. OnCreate builds the controls and the preview pane
 * before making any connection, because the handlers use m_preview. Typed scaling and the slider
 * feed each other through ApplyScalingText and ShowSliderPosition; m_showingSlider keeps a slider
 * move made by the page from being taken as the user's. OnRefresh fills every control from
 * ActivateImaging's view without writing anything back.
 */
#include "color/ImagePg.h"

#include "color/TickedSlider.h"
#include "color/logic/ImagingPageLogic.h"
#include "job/PreviewPane.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "sheet/TypingLimit.h"
#include "ui_ImagePg.h"

#include <algorithm>

namespace orvante {

CImagePg::CImagePg(CDriverUIApp& app, QWidget* parent)
    : CDriverPage(app, parent), m_ui(std::make_unique<Ui::ImagePg>()) {}

CImagePg::~CImagePg() = default;

void CImagePg::OnCreate() {
    m_ui->setupUi(Content());
    SetHelpContexts(*this, help::kImagingPage,
                    {
                        {"resolutionCombo", help::kResolution},
                        {"bitsPerPixelCombo", help::kBitsPerPixel},
                        {"rotation0Radio", help::kRotation},
                        {"rotation90Radio", help::kRotation},
                        {"rotation180Radio", help::kRotation},
                        {"rotation270Radio", help::kRotation},
                        {"defaultMarginsRadio", help::kMargins},
                        {"noMarginsRadio", help::kMargins},
                        {"bitmapSmoothingCheck", help::kBitmapSmoothing},
                        {"tonerSavingCheck", help::kTonerSaving},
                        {"negativeImageCheck", help::kNegativeImage},
                        {"mirrorImageCheck", help::kMirrorImage},
                        {"scalingEdit", help::kScaling},
                        {"scalingSlider", help::kScalingSlider},
                    });
    m_ui->resolutionCombo->FillFromTable(kResolutions, 0);
    m_ui->bitsPerPixelCombo->FillFromTable(kBitsPerPixelChoices, 0);

    TickedSlider* slider = m_ui->scalingSlider;
    slider->setRange(kScalingMin, kScalingMax);
    slider->setPageStep(kScalingPageStep);
    QList<int> ticks;
    // Ticks run from the interval itself up to, but not including, the maximum. For example, an
    // interval of 100 and a maximum of 400 would give 100, 200 and 300.
    for (int tick = kScalingTickInterval; tick < kScalingMax; tick += kScalingTickInterval) {
        ticks.append(tick);
    }
    slider->SetTickValues(ticks);
    // A key filter, not setMaxLength: a longer scaling from the record shows whole.
    LimitTyping(m_ui->scalingEdit, kScalingMaxChars);

    // The labels are moved by hand in PlaceScalingMarks rather than laid out, so the strip is
    // given one label's height to stay visible.
    m_ui->scalingMarks->setMinimumHeight(m_ui->mark10Label->sizeHint().height());
    // A resize of either the strip or the slider shifts the handle positions, so both trigger
    // PlaceScalingMarks through eventFilter.
    m_ui->scalingMarks->installEventFilter(this);
    slider->installEventFilter(this);

    m_preview =
        CPreviewPane::Install(*m_ui->previewBox, CPreviewWnd::Of(App()), PreviewHost::ImagingPage);
    // Connected only after m_preview exists, since the handlers refresh it.
    ConnectControls();
}

void CImagePg::ConnectControls() {
    Ui::ImagePg& ui = *m_ui;
    QRadioButton* const rotations[] = {ui.rotation0Radio, ui.rotation90Radio, ui.rotation180Radio,
                                       ui.rotation270Radio};
    for (std::size_t i = 0; i < kRotations.size(); ++i) {
        connect(rotations[i], &QRadioButton::clicked, this, [this, i] {
            // A rotation changes the preview. The margin buttons and the two lists write the
            // record without refreshing it.
            ChooseRotation(DevMode(), kRotations[i]);
            m_preview->Refresh();
        });
    }
    connect(ui.defaultMarginsRadio, &QRadioButton::clicked, this,
            [this] { ChooseMargins(DevMode(), true); });
    connect(ui.noMarginsRadio, &QRadioButton::clicked, this,
            [this] { ChooseMargins(DevMode(), false); });
    connect(ui.resolutionCombo, &QComboBox::activated, this, [this] {
        if (const std::optional<int> dpi = m_ui->resolutionCombo->SelectedValue()) {
            ChooseResolution(DevMode(), *dpi);
        }
    });
    connect(ui.bitsPerPixelCombo, &QComboBox::activated, this, [this] {
        if (const std::optional<int> bits = m_ui->bitsPerPixelCombo->SelectedValue()) {
            ChooseBitsPerPixel(DevMode(), *bits);
        }
    });
    const struct {
        QCheckBox* check;
        Field field;
        bool shownInPreview;
    } flags[] = {
        {ui.bitmapSmoothingCheck, Field::dmBitmapSmoothing, false},
        {ui.negativeImageCheck, Field::dmNegativeImage, true},
        {ui.mirrorImageCheck, Field::dmMirrorImage, true},
    };
    for (const auto& flag : flags) {
        connect(flag.check, &QCheckBox::clicked, this, [this, flag](bool checked) {
            DevMode().SetInt(flag.field, checked ? 1 : 0);
            // Bitmap smoothing does not show in the preview, so only the negative and mirror
            // images refresh it.
            if (flag.shownInPreview) {
                m_preview->Refresh();
            }
        });
    }
    // textEdited comes only from typing, not from setText, so the page's own setText calls never
    // reach ApplyScalingText through this connection.
    connect(ui.scalingEdit, &QLineEdit::textEdited, this, &CImagePg::ApplyScalingText);
    // Every move the user makes (dragging, keys, a click on the groove) ends in
    // valueChanged; the slider's own clamping of a value set by the page does too,
    // which OnSliderChanged tells apart.
    connect(ui.scalingSlider, &QSlider::valueChanged, this, &CImagePg::OnSliderChanged);
    CommitOnFocusOut({ui.resolutionCombo, ui.bitsPerPixelCombo, ui.scalingEdit});
}

bool CImagePg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize &&
        (watched == m_ui->scalingMarks || watched == m_ui->scalingSlider)) {
        PlaceScalingMarks();
    }
    return QWidget::eventFilter(watched, event);
}

void CImagePg::OnFieldLeft(QWidget* control) {
    if (control == m_ui->resolutionCombo) {
        // The selection at the moment of leaving, which may be none, goes to the logic as it
        // stands.
        LeaveResolutionList(DevMode(), m_ui->resolutionCombo->SelectedValue());
    } else if (control == m_ui->bitsPerPixelCombo) {
        LeaveBitsPerPixelList(DevMode(), m_ui->bitsPerPixelCombo->SelectedValue());
    } else if (control == m_ui->scalingEdit) {
        ApplyScalingText();
    }
}

void CImagePg::ApplyScalingText() {
    // TypeScaling writes the typed text to the record and returns the matching slider position.
    // That position is then shown without being fed back.
    ShowSliderPosition(TypeScaling(DevMode(), m_ui->scalingEdit->text()));
    m_preview->Refresh();
}

void CImagePg::OnSliderChanged(int position) {
    // Without the flag, ShowSliderPosition would re-enter here and write the record again. During
    // a refresh, the slider only shows the record.
    if (m_showingSlider || Refreshing()) {
        return;
    }
    // The slider's value becomes text, which then takes the same path as typed text, so both ways
    // store the scaling alike.
    m_ui->scalingEdit->setText(MoveScalingSlider(DevMode(), position));
    ApplyScalingText();
}

void CImagePg::ShowSliderPosition(int position) {
    m_showingSlider = true;
    m_ui->scalingSlider->setValue(position);
    m_showingSlider = false;
}

void CImagePg::PlaceScalingMarks() {
    QWidget* marks = m_ui->scalingMarks;
    const std::pair<QLabel*, int> labels[] = {
        {m_ui->mark10Label, 10},   {m_ui->mark100Label, 100}, {m_ui->mark200Label, 200},
        {m_ui->mark300Label, 300}, {m_ui->mark400Label, 400},
    };
    for (const auto& [label, value] : labels) {
        label->adjustSize();
        const QPoint onSlider(m_ui->scalingSlider->PixelFor(value), 0);
        // The handle's x is in slider coordinates. Passing it through the window's coordinates
        // gives it in the strip's own.
        const int centre =
            marks->mapFrom(window(), m_ui->scalingSlider->mapTo(window(), onSlider)).x();
        // Each label is centred under its value but kept inside the strip. On a 300-wide strip, a
        // 30-wide label centred at 295 starts at 270, not 280. The max(0, …) keeps the upper bound
        // from dropping below zero when a label is wider than the strip.
        const int left = std::clamp(centre - label->width() / 2, 0,
                                    std::max(0, marks->width() - label->width()));
        label->move(left, 0);
    }
}

void CImagePg::OnRefresh() {
    const ImagingView view = ActivateImaging(DevMode());
    Ui::ImagePg& ui = *m_ui;
    QRadioButton* const rotations[] = {ui.rotation0Radio, ui.rotation90Radio, ui.rotation180Radio,
                                       ui.rotation270Radio};
    const auto shown = std::find(kRotations.begin(), kRotations.end(), view.rotation);
    // Checks the button at view.rotation's place in kRotations; view.rotation must be one of those
    // values.
    rotations[shown - kRotations.begin()]->setChecked(true);
    (view.defaultMargins ? ui.defaultMarginsRadio : ui.noMarginsRadio)->setChecked(true);
    ui.resolutionCombo->SelectValue(view.resolution);
    ui.bitsPerPixelCombo->SelectValue(view.bitsPerPixel);
    ui.bitmapSmoothingCheck->setChecked(view.bitmapSmoothing);
    // Toner saving is always shown off and cannot be changed.
    ui.tonerSavingCheck->setChecked(false);
    ui.tonerSavingCheck->setEnabled(false);
    ui.negativeImageCheck->setChecked(view.negativeImage);
    ui.negativeImageCheck->setEnabled(view.negativeImageEnabled);
    ui.mirrorImageCheck->setChecked(view.mirrorImage);
    // Neither the text nor the slider position set here is written back: setText fires no
    // textEdited, and ShowSliderPosition raises the flag.
    ui.scalingEdit->setText(view.scalingText);
    ShowSliderPosition(view.sliderPosition);
    m_preview->Refresh();
}

std::span<const Field> CImagePg::UndoFields() const {
    return kImagingUndoFields;
}

std::optional<PageProblem> CImagePg::OnValidate() {
    // The scaling text must be an integer from kScalingMin to kScalingMax; any problem found is
    // handed back to the page.
    return CheckIntegerField(m_ui->scalingEdit, kScalingMin, kScalingMax);
}

void CImagePg::OnCommitField(QWidget* focus) {
    // Enter in the resolution list or the scaling field: what it shows counts
    // and the focus stays. In Bits per Pixel it writes nothing.
    if (focus == m_ui->resolutionCombo || focus == m_ui->scalingEdit) {
        OnFieldLeft(focus);
    }
}

} // namespace orvante
