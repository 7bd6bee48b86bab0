/*
 * Builds the About tab. OnCreate lays the generated form into the page's content area, ties help
 * topics to the page and its two controls, fills the version text from the driver file found near
 * the running program, and wires the restore button to the application's reset.
 */
#include "sheet/AboutPg.h"

#include "sheet/AboutText.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "ui_AboutPg.h"

#include <QCoreApplication>

namespace orvante {

CAboutPg::CAboutPg(CDriverUIApp& app, QWidget* parent)
    : CDriverPage(app, parent), m_ui(std::make_unique<Ui::AboutPg>()) {}

CAboutPg::~CAboutPg() = default;

void CAboutPg::OnCreate() {
    // Must come first: the form's widgets used below exist only after setupUi.
    m_ui->setupUi(Content());
    SetHelpContexts(
        *this, help::kAboutPage,
        {{"versionText", help::kAboutVersionText}, {"restoreButton", help::kAboutRestoreDefaults}});
    // The search for the driver file starts from the running program's own folder.
    const std::string text =
        BuildAboutText(DriverProductVersion(QCoreApplication::applicationDirPath().toStdString()));
    m_ui->versionText->setPlainText(QString::fromStdString(text));
    connect(m_ui->restoreButton, &QPushButton::clicked, this,
            [this] { App().RestoreDriverDefaults(); });
}

} // namespace orvante
