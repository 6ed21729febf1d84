/*
 * Builds the modal about window and answers its buttons and hovers. OpenAboutWindow creates a
 * TfrmAbout on the stack, centres it and runs it. The constructor reads the maker's details into
 * FMaker first, because the Create methods fill labels, links and sizes from it; tab order and
 * signals follow once the controls exist. An update look-up goes from Button2Click through FCheck
 * to ShowUpdateAnswer, which compares the reply with FVersionMajor and FVersionMinor. The
 * contribution panel shares one text area, lblhow, with lblc above it, and the hover handlers swap
 * the contents of both.
 */
#include "about/about_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "about/openers.h"
#include "common/app_folder.h"
#include "common/version.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/hot_link.h"
#include "ui/widgets.h"

namespace {
// Only marked for translation here; the look-up happens at each tr(kRequest), when the translator
// is in place. The context must stay the class name, or tr() in TfrmAbout would not find the
// entry. The three lines are also the least height that CreateContributionPanel reserves.
const char* const kRequest =
    QT_TRANSLATE_NOOP("TfrmAbout",
                      "Per rimuovere questa schermata, \n"
                      "manda un piccolo contributo all'autore!\n"
                      "Aiutalo e supportalo nello sviluppo di nuovi e migliori software!");
const char* const kPayTo = QT_TRANSLATE_NOOP("TfrmAbout", "Versamento a:");

QPixmap Banner() {
    QPixmap picture(460, 96);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, picture.width(), 0);
    sky.setColorAt(0, QColor(0x1d, 0x3b, 0x6e));
    sky.setColorAt(1, QColor(0x4f, 0x86, 0xc6));
    p.fillRect(picture.rect(), sky);
    // A disc on the left, its sheen and centre hole.
    const QPointF centre(56, 48);
    // The sheen's centre sits up and left of the disc's, as if lit from there. The far edge of the
    // disc is about 19.8 + 38 = 57.8 away from it, so a radius of 60 lets the last colour be
    // nearly reached at the lower right rim.
    QRadialGradient sheen(centre - QPointF(14, 14), 60);
    sheen.setColorAt(0, QColor(0xf4, 0xf4, 0xf8));
    sheen.setColorAt(0.5, QColor(0xc8, 0xd8, 0xf0));
    sheen.setColorAt(0.75, QColor(0xe8, 0xc8, 0xe0));
    sheen.setColorAt(1, QColor(0x90, 0xa0, 0xb8));
    p.setPen(QPen(QColor(0x30, 0x40, 0x58), 1.5));
    p.setBrush(sheen);
    p.drawEllipse(centre, 38, 38);
    p.setBrush(QColor(0xdd, 0xe4, 0xee));
    p.drawEllipse(centre, 10, 10);
    // The gradient is laid out in picture coordinates, not in those of the shape, so the hole gets
    // the very colours of the background at its place and looks cut through.
    p.setBrush(sky);
    p.drawEllipse(centre, 4, 4);
    QFont title = p.font();
    title.setPointSize(24);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(112, 10, 340, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Discarium"));
    QFont subtitle = p.font();
    subtitle.setPointSize(11);
    subtitle.setBold(false);
    p.setFont(subtitle);
    p.setPen(QColor(0xdd, 0xe8, 0xf6));
    p.drawText(QRect(114, 54, 340, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("TfrmAbout", "Il catalogo dei tuoi CD e DVD"));
    return picture;
}

// A small heart on a coin, beside the contribution request.
QPixmap ContributionPicture() {
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8a, 0x6a, 0x10), 2));
    p.setBrush(QColor(0xf2, 0xc9, 0x4c));
    p.drawEllipse(QRectF(3, 3, 42, 42));
    QPainterPath heart;
    // Two curves, from the tip at (24, 36) up to the notch at (24, 19) and back. Their control
    // points mirror each other about x = 24, the middle of the coin (8 with 40, 12 with 36), so a
    // change on one side needs its twin on the other.
    heart.moveTo(24, 36);
    heart.cubicTo(8, 26, 12, 12, 24, 19);
    heart.cubicTo(36, 12, 40, 26, 24, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc0, 0x20, 0x30));
    p.drawPath(heart);
    return picture;
}

// Several show the maker's details as configured: markup in them is shown as written.
QLabel* NewLabel(const char* name, const QString& text) {
    auto* label = Named(new QLabel(text), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Everything in a row keeps its size; what is left goes to the end.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch();
    return row;
}
}  // namespace

// FMaker is declared before FCheck and both are set before the body runs, so the Create methods
// can rely on them. The controls are made without a parent; the layouts hand them to the window,
// which then owns and deletes them.
TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent), FMaker(ReadMakerDetails()), FCheck(std::make_unique<UpdateCheck>()) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("Informazioni su Discarium %1").arg(ProgramVersion()));

    Image1 = Named(new HotLabel(QString()), "Image1");
    Image1->setPixmap(Banner());
    Image1->setAccessibleName(tr("Banner di Discarium"));
    Image1->setToolTip(ProductPageUrl());
    Label1 = NewLabel("Label1", QStringLiteral("Discarium ") + ProgramVersion());
    Bold(Label1);
    SpeedButton1 = Named(new QPushButton(tr("Segnala bug")), "SpeedButton1");
    SpeedButton1->setFlat(true);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Image1, 0, Qt::AlignHCenter);
    auto* heading = new QHBoxLayout;
    heading->addWidget(Label1);
    heading->addStretch();
    heading->addWidget(SpeedButton1);
    outer->addLayout(heading);
    outer->addWidget(CreateCredits());
    outer->addWidget(CreateUpdateRow());
    outer->addWidget(CreateContributionPanel());

    Button3 = Named(new QPushButton(tr("Conferma pagamento via email ...")), "Button3");
    Button1 = Named(new QPushButton(tr("Chiudi")), "Button1");
    Button1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button1);
    outer->addLayout(buttons);
    // The window follows the layout's size hint and cannot be resized by hand, so a control whose
    // hint grows would make the whole window grow.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // The order in which the window reads, top to bottom, left to right.
    QWidget* order[] = {SpeedButton1, JvHotLink4, link1,   link2,  JvHotLink3, JvHotLink1, link4,
                        JvHotLink2,   Button2,    Button4, Label8, Label9,     Button3,    Button1};
    // Chains the 14 controls in 13 pairs. It has to come after the layouts have taken the
    // controls, since setTabOrder wants both widgets in the same window, and after the Create
    // methods, which set these pointers.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    Button1->setFocus();

    Connect(Image1, &HotLabel::Clicked, this, [this] { Image1Click(); });
    Connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    Connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    Connect(Label8, &HotLabel::Hovered, this, [this] { Label8MouseMove(); });
    Connect(Label9, &HotLabel::Hovered, this, [this] { Label9MouseMove(); });
    Connect(lblhow, &HotLabel::Hovered, this, [this] { lblhowMouseMove(); });
    Connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    FormCreate();
}

TfrmAbout::~TfrmAbout() = default;

// Fills one row per credit, each a plain text label followed by its links, from FMaker and the
// site addresses. The widgets get their parent when Row's layout is added to the one installed on
// credits; the caller then places credits in the window.
QWidget* TfrmAbout::CreateCredits() {
    const auto link = [](const char* name, const QString& address) {
        return Named(new HotLink(LinkText(address), address), name);
    };
    Label2 = NewLabel("Label2", tr("Autore: %1").arg(FMaker.authorName));
    JvHotLink4 = link("JvHotLink4", MakerSiteUrl());
    Label11 = NewLabel("Label11", QStringLiteral("|"));
    link1 = link("link1", FMaker.secondSiteUrl);
    Label3 = NewLabel("Label3", tr("Elaborazioni grafiche: %1").arg(FMaker.graphicsName));
    link2 = link("link2", FMaker.graphicsSiteUrl);
    Label5 = NewLabel("Label5", tr("Programmazione addizionale: %1").arg(FMaker.collaboratorName));
    JvHotLink3 = link("JvHotLink3", FMaker.collaboratorSiteUrl);
    Label4 = NewLabel("Label4", tr("Beta tester: %1").arg(FMaker.testerName));
    JvHotLink1 = link("JvHotLink1", FMaker.testerSiteUrl);
    Label6 = NewLabel("Label6", tr("Pagina web: "));
    link4 = link("link4", ProductPageUrl());
    Label7 = NewLabel("Label7", tr("Forum: "));
    JvHotLink2 = link("JvHotLink2", FMaker.forumUrl);

    auto* credits = new QWidget;
    auto* rows = new QVBoxLayout(credits);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(Row({Label2, JvHotLink4, Label11, link1}));
    rows->addLayout(Row({Label3, link2}));
    rows->addLayout(Row({Label5, JvHotLink3}));
    rows->addLayout(Row({Label4, JvHotLink1}));
    rows->addLayout(Row({Label6, link4}));
    rows->addLayout(Row({Label7, JvHotLink2}));
    return credits;
}

QWidget* TfrmAbout::CreateUpdateRow() {
    Label10 = NewLabel("Label10", tr("Controllo aggiornamenti:"));
    Button2 = Named(new QPushButton(tr("Controlla ...")), "Button2");
    // The resting text; Button2Click and ShowUpdateAnswer replace it as a look-up proceeds.
    lstat = NewLabel("lstat", tr(" Clicca su \"Controlla\" ."));
    // A screen reader reads what the labels of changing text show; what they are for is told apart.
    lstat->setAccessibleDescription(tr("Stato del controllo aggiornamenti"));
    lstat->setMinimumWidth(200);
    Button4 = Named(new QPushButton(tr("Guida ...")), "Button4");
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label10);
    layout->addWidget(Button2);
    // The stretch gives the status all the spare width, which keeps Button4 at the right edge
    // whatever the length of the text.
    layout->addWidget(lstat, 1);
    layout->addWidget(Button4);
    return row;
}

QFrame* TfrmAbout::CreateContributionPanel() {
    Panel1 = Named(new QFrame, "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setAutoFillBackground(true);
    QPalette colours = Panel1->palette();
    colours.setColor(QPalette::Window, QColor(0xff, 0xf8, 0xdc));
    // The background is a fixed pale colour, so the text colour is fixed too; with a dark desktop
    // theme the inherited one could be light on light.
    colours.setColor(QPalette::WindowText, Qt::black);
    Panel1->setPalette(colours);
    Panel1->setAccessibleName(tr("Contributo all'autore"));

    auto* picture = new QLabel;
    picture->setPixmap(ContributionPicture());
    picture->setAccessibleName(tr("Contributo"));
    lblhow = Named(new HotLabel(tr(kRequest)), "lblhow");
    // Nothing is connected to a click on this label, only to hovering, so it shows the plain
    // arrow.
    lblhow->setCursor(Qt::ArrowCursor);
    lblhow->setAlignment(Qt::AlignCenter);
    lblhow->setWordWrap(true);
    lblhow->setMinimumWidth(340);
    // Must precede the height computed below, which takes its line spacing from the label's font.
    Bold(lblhow);
    QPalette green = lblhow->palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0x70, 0x20));
    lblhow->setPalette(green);
    lblhow->setAccessibleDescription(tr("Richiesta di contributo"));
    // Room for the longest of its texts, so that the window keeps its size under the pointer.
    const qsizetype lines = std::max({qsizetype(3), FMaker.bankTransfer.size(), FMaker.postalOrder.size()});
    // With a bank transfer of 5 lines, a postal order of 4 and a line spacing of 16 pixels, this
    // gives 5 * 16 + 4 = 84. Fewer than 3 lines in both still reserve 3, for the request itself.
    lblhow->setMinimumHeight(int(lines) * lblhow->fontMetrics().lineSpacing() + 4);
    lblc = NewLabel("lblc", QString());
    QFont small = lblc->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    lblc->setFont(small);
    lblc->setAccessibleDescription(tr("Destinatario del versamento"));
    Label8 = Named(new HotLabel(tr("[Bonifico bancario]")), "Label8");
    Label9 = Named(new HotLabel(tr("[Vaglia postale]")), "Label9");
    for (HotLabel* way : {Label8, Label9}) {
        Bold(way);
        // The keyboard shows the details as the pointer does.
        way->setFocusPolicy(Qt::StrongFocus);
    }

    auto* grid = new QGridLayout(Panel1);
    // The picture spans the rows of lblc and lblhow, and stays at the top when the text beside it
    // is taller.
    grid->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lblc, 0, 1);
    grid->addWidget(lblhow, 1, 1);
    grid->addLayout(Row({Label8, Label9}), 2, 1);
    return Panel1;
}

// Sets the running version that ShowUpdateAnswer compares with, apart from the ProgramVersion()
// text shown in the title. With 1.0 here, an answer of 1.0 is no update and 1.1 is one. Left at
// their initial 0.0, the numbers would make even 1.0 look new.
void TfrmAbout::FormCreate() {
    FVersionMajor = 1;
    FVersionMinor = 0;
}

void TfrmAbout::Image1Click() {
    OpenDocument(ProductPageUrl());
}

void TfrmAbout::OpenShippedPage(const QString& name) {
    // Joined without a separator, so AppFolder() has to end with one. A folder of that name counts
    // as missing too, since isFile() is false for it.
    const QString file = AppFolder() + name;
    if (!QFileInfo(file).isFile()) {
        ErrorBox(tr("Il file \"%1\" non è stato trovato.").arg(file));
        return;
    }
    OpenDocument(file);
}

void TfrmAbout::SpeedButton1Click() {
    OpenShippedPage(QStringLiteral("bug.htm"));
}

void TfrmAbout::Button4Click() {
    // A help page any browser opens, in place of a Windows help file.
    OpenShippedPage(QStringLiteral("guida.htm"));
}

void TfrmAbout::Button2Click() {
    // A second click while a look-up runs is ignored; Start would otherwise abandon the first one
    // and begin again.
    if (FCheck->Running()) return;
    // Has to be set before Start, which reports at once, within the call, when the address is not
    // a web address. Set afterwards, it would overwrite that result and stay.
    lstat->setText(tr("Verifica..."));
    FCheck->Start(QUrl(UpdateInfoUrl()), FUpdateTimeLimitMs,
                  Guarded([this](const std::optional<UpdateAnswer>& answer) { ShowUpdateAnswer(answer); }));
}

// Receives nothing both for a failed exchange and for a malformed answer, and shows the same text
// for either. With 1.0 running, an answer of 1.2 is announced as version 1.2 and its page is
// opened.
void TfrmAbout::ShowUpdateAnswer(const std::optional<UpdateAnswer>& answer) {
    if (!answer) {
        lstat->setText(tr("Aggiornamenti non cercati"));
        return;
    }
    if (!IsNewerVersion(answer->major, answer->minor, FVersionMajor, FVersionMinor)) {
        lstat->setText(tr("Non ci sono aggiornamenti."));
        return;
    }
    lstat->setText(tr("E' disponibile la versione %1.%2").arg(answer->major).arg(answer->minor));
    // The address comes from the network, so it is opened only as http or https; otherwise the new
    // version is still announced, but nothing opens.
    if (IsWebAddress(answer->address)) OpenDocument(answer->address);
}

// Shows the payee heading and the transfer details, one entry per line, in place of the request.
// The details stay until another hover handler replaces them, because leaving the label is not
// handled.
void TfrmAbout::Label8MouseMove() {
    lblc->setText(tr(kPayTo));
    lblhow->setText(FMaker.bankTransfer.join(u'\n'));
}

void TfrmAbout::Label9MouseMove() {
    lblc->setText(tr(kPayTo));
    lblhow->setText(FMaker.postalOrder.join(u'\n'));
}

// Moving onto the text itself brings the request back and empties the heading.
void TfrmAbout::lblhowMouseMove() {
    lblc->clear();
    lblhow->setText(tr(kRequest));
}

void TfrmAbout::Button3Click() {
    OpenDocument(PaymentConfirmationMail(FMaker.paymentMail));
}

void TfrmAbout::Button1Click() {
    close();
}

// Encodes the address, subject and body separately, so the "?", "=" and "&" written here are the
// only separators; a "&" inside the body would otherwise end it early. The "@" is kept as it is in
// the address. Percent-encoding yields ASCII only, a space becoming %20 and accented letters their
// UTF-8 bytes, so reading it as Latin-1 loses nothing.
QString PaymentConfirmationMail(const QString& address) {
    const auto encoded = [](const QString& text, const QByteArray& keep = {}) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
    };
    return QStringLiteral("mailto:") + encoded(address, "@") + QStringLiteral("?subject=") +
           encoded(QCoreApplication::translate("TfrmAbout", "Conferma offerta per Discarium %1")
                       .arg(ProgramVersion())) +
           QStringLiteral("&body=") +
           encoded(
               QCoreApplication::translate("TfrmAbout",
                                           "Salve, sono (nome) (cognome) e vorrei confermare il pagamento "
                                           "per Discarium %1 effettuato tramite (vaglia postale/bonifico) . "
                                           "Arrivederci!")
                   .arg(ProgramVersion()));
}

void OpenAboutWindow(QWidget* parent) {
    TfrmAbout window(parent);
    // The size must be settled before the centring, which uses the window's own rectangle. On an
    // available area of 1920 x 1040 at the origin, a window of 480 x 600 goes to (959 - 239, 519 -
    // 299) = (720, 220).
    window.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    // Blocks until the window is closed; leaving the function then destroys it, and with it a
    // look-up still under way.
    window.exec();
}
