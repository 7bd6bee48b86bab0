#pragma once

#include <QFileDialog>

namespace orvante {

// The name a chooser hands back for the name `typed` in it: the default
// suffix is added when the file name has no extension, unless `typed` names
// an existing file or folder already (a file without an extension stays
// choosable).
QString ChooserFileName(const QString& typed, const QString& defaultSuffix);

// The program's file chooser. It adds the default suffix itself, before its
// own overwrite question, so the question names the file that will be used,
// and it follows ChooserFileName's rule for existing files.
class FileChooser : public QFileDialog {
    Q_OBJECT
public:
    enum class Purpose { Open, Save };

    FileChooser(QWidget* parent, Purpose purpose, const QString& caption,
                const QString& initialName, const QString& filter, const QString& defaultSuffix);

    // The accepted file; empty until the chooser was accepted.
    const QString& Chosen() const { return m_chosen; }

    void accept() override;

private:
    QString m_chosen;
};

} // namespace orvante
