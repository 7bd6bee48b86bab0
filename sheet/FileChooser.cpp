#include "sheet/FileChooser.h"

#include <QFileInfo>

namespace orvante {

QString ChooserFileName(const QString& typed, const QString& defaultSuffix) {
    const QFileInfo info(typed);
    if (defaultSuffix.isEmpty() || info.fileName().isEmpty() ||
        info.fileName().contains(QLatin1Char('.')) || info.exists()) {
        return typed;
    }
    return typed + QLatin1Char('.') + defaultSuffix;
}

FileChooser::FileChooser(QWidget* parent, Purpose purpose, const QString& caption,
                         const QString& initialName, const QString& filter,
                         const QString& defaultSuffix)
    : QFileDialog(parent, caption, initialName, filter) {
    // The suffix rule lives in accept(), which a platform's own dialog skips.
    setOption(QFileDialog::DontUseNativeDialog);
    if (purpose == Purpose::Save) {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
    } else {
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::ExistingFile);
    }
    setDefaultSuffix(defaultSuffix);
    connect(this, &QFileDialog::fileSelected, this,
            [this](const QString& file) { m_chosen = file; });
}

void FileChooser::accept() {
    // The dialog adds the suffix to every name without an extension; an
    // existing file of that name is taken as typed instead.
    const QString suffix = defaultSuffix();
    setDefaultSuffix(QString());
    const QStringList typed = selectedFiles();
    if (typed.size() != 1 || ChooserFileName(typed.front(), suffix) != typed.front()) {
        setDefaultSuffix(suffix);
    }
    QFileDialog::accept();
    setDefaultSuffix(suffix);
}

} // namespace orvante
