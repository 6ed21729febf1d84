/*
 * Edits the page style sheet as plain text in a modal dialog. The constructor builds the widgets
 * and then reads the sheet into the memo, so the window opens already filled. Saving writes the
 * memo back over the sheet and closes the dialog. Restoring copies the default file over the sheet
 * at once and reads it back, so the memo shows what is on disk.
 */
#include "export/style_editor.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/app_error.h"
#include "common/app_folder.h"
#include "data/text_file.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/widgets.h"

// The sheet in use is the user's to edit; its default ships with the program.
QString StyleSheetFile() {
    return UserDataFolder() + QStringLiteral("style.css");
}
QString DefaultStyleSheetFile() {
    return AppFolder() + QStringLiteral("style.bak");
}

TfrmStyle::TfrmStyle(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStyle"));
    setWindowTitle(tr("Modifica stile"));
    setMinimumSize(387, 294);
    resize(520, 400);
    mem = Named(new QPlainTextEdit(tr("[niente]")), "mem");
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    mem->setFont(fixed);
    mem->setLineWrapMode(QPlainTextEdit::NoWrap);
    mem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mem->setAccessibleName(tr("Foglio di stile"));
    BitBtn1 = Named(new QPushButton(tr("&Salva")), "BitBtn1");
    Bold(BitBtn1);
    BitBtn2 = Named(new QPushButton(tr("C&hiudi")), "BitBtn2");
    Button1 = Named(new QPushButton(tr("&Recupera predefinito ...")), "Button1");

    auto* frame = new QGroupBox(tr("Modifica il file che verrà utilizzato per lo stile delle pagine:"));
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(mem);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    outer->addLayout(buttons);

    Connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Comes last because loading writes into mem, which has to exist by then.
    FormCreate();
}

void TfrmStyle::LoadStyleSheet() {
    QFile file(StyleSheetFile());
    // When the file can't be opened the memo keeps the text it had, which at first opening is the
    // placeholder set in the constructor.
    if (!file.open(QIODevice::ReadOnly)) {
        ErrorBox(tr("File non trovato: %1").arg(QFileInfo(file.fileName()).absoluteFilePath()));
        return;
    }
    QString text = FromWindows1252(file.readAll());
    // Leaves a bare LF between lines, the separator BitBtn1Click splits on.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    mem->setPlainText(text);
}

void TfrmStyle::FormCreate() {
    LoadStyleSheet();
}

void TfrmStyle::BitBtn1Click() {
    QString text = mem->toPlainText();
    QStringList lines;
    if (!text.isEmpty()) {
        // One final line end closes the last line and doesn't start another: "a\nb\n" gives the
        // lines a and b, while "a\n\n" gives a and one blank line. An empty memo skips the split,
        // which would yield one empty line, and writes no lines.
        if (text.endsWith(u'\n')) text.chop(1);
        lines = text.split(u'\n');
    }
    // Written beside and renamed into place: a failed save leaves the old sheet whole.
    WriteTextLines(StyleSheetFile(), lines, Unmappable::QuestionMark);
    accept();
}

void TfrmStyle::Button1Click() {
    QFile original(DefaultStyleSheetFile());
    if (!QFileInfo(original.fileName()).isFile() || !original.open(QIODevice::ReadOnly)) {
        ErrorBox(tr("Foglio di stile predefinito mancante (style.bak): %1")
                     .arg(QFileInfo(original.fileName()).absoluteFilePath()));
        LoadStyleSheet();
        return;
    }
    // The bytes are copied without decoding. The reload that follows drops unsaved edits, and
    // closing with BitBtn2 afterwards doesn't bring the former sheet back.
    WriteFileReplacing(StyleSheetFile(), original.readAll());
    LoadStyleSheet();
}

void OpenStyleEditor(QWidget* parent) {
    TfrmStyle editor(parent);
    editor.exec();
}
