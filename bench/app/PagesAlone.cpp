// pages_alone: the toolkit's own share of a run that visits every tab. A dialog with the
// sheet's tab widget and ten tabs, each page laid out from its form alone the first time its
// tab shows, as the sheet makes its pages; no conversation, record, store, printer or page
// rules; the same scripted user. Measured beside the bare dialog, it is the least a run through
// every tab can cost with these pages.
#include "app/ScriptedUser.h"
#include "sheet/ContentScroll.h"
#include "sheet/DriverSheet.h"
#include "sheet/ScreenFit.h"
#include "sheet/SheetTabs.h"
#include "ui_AboutPg.h"
#include "ui_ColorPg.h"
#include "ui_ConsumePg.h"
#include "ui_FontsPg.h"
#include "ui_GeneralPg.h"
#include "ui_ImagePg.h"
#include "ui_MultiImage.h"
#include "ui_OutputPage.h"
#include "ui_PaperPage.h"
#include "ui_Settings.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <functional>

namespace {

template <class Form> std::function<void(QWidget&)> Lays() {
    return [](QWidget& page) { Form().setupUi(&page); };
}

using orvante::CDriverSheet;

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // In the sheet's order of tabs.
    const std::array<std::function<void(QWidget&)>, CDriverSheet::kPageCount> forms = {{
        Lays<Ui::GeneralPg>(),
        Lays<Ui::PaperPage>(),
        Lays<Ui::ColorPg>(),
        Lays<Ui::ImagePg>(),
        Lays<Ui::MultiImage>(),
        Lays<Ui::OutputPage>(),
        Lays<Ui::ConsumePg>(),
        Lays<Ui::FontsPg>(),
        Lays<Ui::Settings>(),
        Lays<Ui::AboutPg>(),
    }};
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Reference"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* tabWidget = new orvante::CSheetTabs(&dialog);
    std::array<bool, CDriverSheet::kPageCount> made{};
    std::array<QWidget*, CDriverSheet::kPageCount> hosts{};
    for (std::size_t i = 0; i < CDriverSheet::kTabs.size(); ++i) {
        auto* room = new orvante::CContentScroll(tabWidget);
        hosts[i] = new QWidget;
        auto* hostLayout = new QVBoxLayout(hosts[i]);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        room->setWidget(hosts[i]);
        tabWidget->addTab(room, QString::fromLatin1(CDriverSheet::kTabs[i].title));
    }
    tabWidget->setElideMode(Qt::ElideNone);
    tabWidget->setUsesScrollButtons(true);
    const auto show = [&](int index) {
        if (index < 0 || made[static_cast<std::size_t>(index)]) {
            return;
        }
        made[static_cast<std::size_t>(index)] = true;
        QWidget* host = hosts[static_cast<std::size_t>(index)];
        auto* page = new QWidget(host);
        forms[static_cast<std::size_t>(index)](*page);
        host->layout()->addWidget(page);
        // Shown and laid out at once, as the sheet does with a page it makes: a child added to
        // a shown widget would otherwise show only on the next turn of the event loop.
        page->show();
        orvante::FitToScreen(dialog);
    };
    QObject::connect(tabWidget, &QTabWidget::currentChanged, show);
    show(0);
    layout->addWidget(tabWidget);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    orvante::ScriptedUser::AttachFromEnvironment(dialog);
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
