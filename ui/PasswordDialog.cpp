/*
 * Asks the user for a print server's password in a modal dialog whose accept button names the
 * action that needs it. PasswordAsking guards mark the outermost running action in one
 * process-wide record, and nested guards leave that record alone. askPrintServerPassword reads the
 * record to choose the button text. Once the user cancels within an action, it answers every later
 * request of that action with nothing and shows no dialog. The typed password leaves the field
 * only as a Secret, and each text copy is wiped.
 */
#include "ui/PasswordDialog.h"

#include "platform/os/Secret.h"
#include "ui/OnScreen.h"
#include "ui/ProductConstants.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr qsizetype PasswordRoom = 1024;

// Printing, and any value outside the listed cases, falls through to the print wording.
QString acceptText(PasswordPurpose purpose) {
    switch (purpose) {
    case PasswordPurpose::StartUp:
        return TPasswordDialog::tr("Подключиться");
    case PasswordPurpose::PrinterSettings:
        return TPasswordDialog::tr("Выбрать принтер");
    case PasswordPurpose::Printing:
        break;
    }
    return TPasswordDialog::tr("Печатать");
}

// The action running now, and whether the user cancelled the dialog during it.
struct Asking {
    PasswordAsking* current = nullptr;
    PasswordPurpose purpose = PasswordPurpose::Printing;
    bool cancelled = false;
};

// A function-local static, made on first use: the single record shared by every guard and by
// askPrintServerPassword.
Asking& asking() {
    static Asking a;
    return a;
}

} // namespace

TPasswordDialog::TPasswordDialog(const PasswordQuestion& question, PasswordPurpose purpose, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("%1: пароль для печати").arg(ProductConstants::ProgramName()));
    setModal(true);
    keepOnScreen(*this);

    auto* layout = new QVBoxLayout(this);
    auto* refused = new QLabel(TPasswordDialog::tr("Пароль не принят."), this);
    refused->setObjectName(QStringLiteral("LabelNotAccepted"));
    refused->setVisible(question.notAccepted);
    layout->addWidget(refused);
    auto* text = new QLabel(tr("Сервер печати %1 просит пароль.").arg(question.server), this);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* form = new QFormLayout;
    EditUser = new QLineEdit(question.user, this);
    EditUser->setObjectName(QStringLiteral("EditUser"));
    form->addRow(TPasswordDialog::tr("Пользователь:"), EditUser);
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName(QStringLiteral("EditPassword"));
    EditPassword->setEchoMode(QLineEdit::Password);
    // The field starts with room for any password, so typing never moves its text and leaves a part behind
    // in memory freed unzeroed.
    QString room;
    room.reserve(PasswordRoom);
    EditPassword->setText(room);
    form->addRow(TPasswordDialog::tr("Пароль:"), EditPassword);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(acceptText(purpose));
    buttons->button(QDialogButtonBox::Cancel)->setText(TPasswordDialog::tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    EditPassword->setFocus();
}

QString TPasswordDialog::userName() const {
    return EditUser->text().trimmed();
}

TPasswordDialog::~TPasswordDialog() {
    // A dialog that was cancelled never had takePassword called, so whatever was typed is emptied
    // and wiped here.
    QString text = emptyPasswordField();
    wipe(text);
}

QString TPasswordDialog::emptyPasswordField() {
    QString text = EditPassword->text();
    // Emptied first, so that the text taken is the only one left to zero.
    EditPassword->setText(QString());
    return text;
}

Secret TPasswordDialog::takePassword() {
    // The Secret is made from the copy taken out of the field, and that copy is then zeroed, so no
    // readable text of the password outlives this call.
    QString text = emptyPasswordField();
    Secret password = Secret::fromText(text);
    wipe(text);
    return password;
}

// outer_ holds whichever action was current when this guard was made; when it is not null, this
// guard is nested and changes nothing.
PasswordAsking::PasswordAsking(PasswordPurpose purpose) : outer_(asking().current) {
    Asking& a = asking();
    // An action inside another (a selection made while printing) is part of it.
    if (outer_)
        return;
    a.current = this;
    a.purpose = purpose;
    a.cancelled = false;
}

PasswordAsking::~PasswordAsking() {
    Asking& a = asking();
    // Only the guard that set the record clears it, so a nested guard ending keeps the outer
    // action's cancel in force.
    if (a.current == this) {
        a.current = nullptr;
        a.purpose = PasswordPurpose::Printing;
        a.cancelled = false;
    }
}

std::optional<PasswordAnswer> askPrintServerPassword(const PasswordQuestion& question) {
    Asking& a = asking();
    // Outside any action an earlier cancel is ignored; a new outermost guard clears it in any
    // case.
    if (a.current && a.cancelled)
        return std::nullopt;
    TPasswordDialog dialog(question, a.purpose, QApplication::activeWindow());
    if (execOnScreen(dialog) != QDialog::Accepted) {
        a.cancelled = true;
        return std::nullopt;
    }
    const QString user = dialog.userName();
    // A user name is returned only when it changed: if the trimmed entry is empty or equals
    // question.user, the answer carries an empty name.
    return PasswordAnswer(dialog.takePassword(), user.isEmpty() || user == question.user ? QString() : user);
}
