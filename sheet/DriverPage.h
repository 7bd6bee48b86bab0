#pragma once

#include "link/DriverUIApp.h"
#include "sheet/FieldLeaving.h"
#include "sheet/FileChecks.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <optional>
#include <span>

class QLineEdit;
class QPushButton;

namespace orvante {

class CChoiceCombo;

// Why a page cannot be left or accepted: the message to show and the field to
// put the focus in. Range checks use the framework's messages (RangeCheck.h).
struct PageProblem {
    QPointer<QWidget> field;
    QString text;
    QString caption =
        QCoreApplication::translate("orvante::CDriverSheet", "ORVANTE Printer Driver");
    QMessageBox::Icon icon = QMessageBox::Warning;
};

// A page of the sheet. A page keeps no copy of the settings: it reads and
// writes the application object's working record the moment a control changes.
//
// A page class:
//   - carries its name in kClassName ("CGeneralPg", ...), which is how the
//     sheet finds it in the PageCatalog;
//   - sets up its .ui in OnCreate() on Content(), fills its fixed lists and
//     calls SetHelpContexts(*this, ...);
//   - reads every control from the record in OnRefresh() (the base calls it on
//     each activation, with Refreshing() true so change handlers can ignore the
//     echo of their own writes);
//   - names its fields in UndoFields() to get the "&Undo" button;
//   - returns a PageProblem from OnValidate() when a check fails (the sheet then
//     keeps the page, shows the message and focuses the field);
//   - commits the focused text or list field in OnCommitField() when Enter is
//     pressed in it (Enter anywhere else accepts the sheet as OK does).
class CDriverPage : public QWidget {
    Q_OBJECT
public:
    explicit CDriverPage(CDriverUIApp& app, QWidget* parent = nullptr);
    ~CDriverPage() override;

    // The sheet's side of the protocol.
    void Create();
    bool IsCreated() const { return m_created; }
    void Activate();
    std::optional<PageProblem> Validate();
    void Finish() { OnFinish(); }
    void CommitField(QWidget* focus) { OnCommitField(focus); }
    void Undo();
    // Whether this page shows the small logo (About shows its own picture).
    virtual bool ShowsLogo() const { return true; }
    virtual bool HasUndo() const { return !UndoFields().empty(); }
    QPushButton* UndoButton() const { return m_undoButton; }

protected:
    CDriverUIApp& App() { return m_app; }
    DriverDevMode& DevMode() { return m_app.WorkingRecord(); }
    // Where the page's .ui is set up.
    QWidget* Content() const { return m_content; }
    bool Refreshing() const { return m_refreshing; }

    virtual void OnCreate() = 0;
    virtual void OnRefresh() {}
    virtual std::span<const Field> UndoFields() const { return {}; }
    // Undo beyond the record fields (for example the Paper page's header
    // destination); runs after the fields are copied, before the refresh.
    virtual void OnUndo() {}
    virtual std::optional<PageProblem> OnValidate() { return std::nullopt; }
    virtual void OnFinish() {}
    virtual void OnCommitField(QWidget* /*focus*/) {}

    // The framework's integer range check on a text field.
    static std::optional<PageProblem> CheckIntegerField(QLineEdit* field, int low, int high);

    // Controls that write their value when the user leaves them: OnFieldLeft
    // runs as FieldLeaving says, but not while the page asks or tells something
    // of a file.
    void CommitOnFocusOut(std::initializer_list<QWidget*> controls);
    virtual void OnFieldLeft(QWidget* /*control*/) {}
    // The file checks' overwrite question and messages, in message boxes
    // captioned with the program's title.
    FilePrompts Prompts();
    // The selected item's value into a field; nothing when none is selected.
    void WriteSelected(const CChoiceCombo* combo, Field field);

private:
    // Gives the focus back to the page after a refresh took it from `lost`.
    void KeepFocusNear(QWidget& lost);

    CDriverUIApp& m_app;
    QWidget* m_content = nullptr;
    QPushButton* m_undoButton = nullptr;
    bool m_created = false;
    bool m_refreshing = false;
    // A message box of the page's own takes the focus; that is no leaving.
    bool m_prompting = false;
    FieldLeaving m_leaving;
};

} // namespace orvante
