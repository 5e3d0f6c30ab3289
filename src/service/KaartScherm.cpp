/*
 * Builds a data card from a list of field descriptions: a label and a text box per field, two
 * buttons, and one mask box and one combo box that are laid over the field that needs them. Keys
 * and focus changes of these controls pass through eventFilter, which tracks HuidigVeld, checks
 * typed characters and hands Enter, arrows, Esc and F1 to veldToets. Card-specific answers come
 * from hooks such as Masker, NaEnter, Voorwaarde and Actie. The action button needs two presses,
 * and the main window's message panel holds the state between them.
 */
#include "service/KaartScherm.h"

#include "platform/GridToetsen.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/VakGrens.h"
#include "shell/module1ext.h"

#include <QClipboard>
#include <QComboBox>
#include <QStringList>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>

using platform::Twips::ToPixels;

namespace {
// The original's mask notation in Qt's: "#" a digit that may be left open, "A" a letter or digit.
QString qtMasker(const QString& masker) {
    // The closing ;_ makes the underscore the sign for an open place: ##-## becomes 00-00;_. Other
    // characters pass through as they are.
    QString m;
    for (QChar c : masker)
        m += c == '#' ? QChar('0') : c == 'A' ? QChar('n') : c;
    return m + QStringLiteral(";_");
}
QRect twips(const QRect& r) {
    return {ToPixels(r.x()), ToPixels(r.y()), ToPixels(r.width()), ToPixels(r.height())};
}
} // namespace

KaartScherm::KaartScherm(const QString& naam, const std::vector<Veld>& velden, const Opmaak& o)
    : Form(naam), opgaven_(velden) {
    ZetRand(Rand::VastZonderKnoppen);
    frame_ = new QFrame(this);
    frame_->setGeometry(0, 0, ToPixels(o.frame.width()), ToPixels(o.frame.height()));
    for (int i = 0; i < int(velden.size()); ++i) {
        // Label, text box and description share one index, which is also in the object names; the
        // order of velden is thus the order of the field numbers.
        auto* l = new QLabel(velden[i].kop, frame_);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        l->setAutoFillBackground(true);
        l->setGeometry(ToPixels(o.labelX), ToPixels(o.y0 + o.dy * i), ToPixels(o.labelBreedte),
                       ToPixels(o.dy));
        auto* v = new QLineEdit(frame_);
        v->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        v->setFrame(false);
        // No maxLength: it would cut a longer stored value the moment the card shows it. The
        // limit holds for what is typed (eventFilter, beperk).
        v->setGeometry(ToPixels(o.veldX), ToPixels(o.y0 + o.dy * i), ToPixels(o.veldBreedte),
                       ToPixels(o.dy - 15));
        v->installEventFilter(this);
        labels_.push_back(l);
        velden_.push_back(v);
    }
    masker_ = new QLineEdit(frame_);
    masker_->setObjectName(QStringLiteral("MaskEdBox1(0)"));
    masker_->setFrame(false);
    masker_->hide();
    masker_->installEventFilter(this);
    // textEdited fires for the user's edits only, so filling the mask box on focus writes nothing
    // back. displayText keeps the separators and the underscores of open places in the field's
    // text.
    connect(masker_, &QLineEdit::textEdited, this, [this] {
        if (HuidigVeld >= 0 && HuidigVeld < AantalVelden())
            velden_[HuidigVeld]->setText(masker_->displayText());
    });
    combo_ = new QComboBox(frame_);
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->hide();
    combo_->installEventFilter(this);
    // An editable combo box has its own line edit that receives the keys, so the filter must sit
    // on both.
    if (combo_->lineEdit()) combo_->lineEdit()->installEventFilter(this);
    actie_ = new QPushButton(frame_);
    actie_->setObjectName(QStringLiteral("Command1(0)"));
    actie_->setGeometry(twips(o.knop0));
    actie_->setAutoDefault(false);
    actie_->installEventFilter(this);
    afsluiten_ = new QPushButton(QStringLiteral("Afsluiten"), frame_);
    afsluiten_->setObjectName(QStringLiteral("Command1(1)"));
    afsluiten_->setGeometry(twips(o.knop1));
    afsluiten_->setAutoDefault(false);
    afsluiten_->installEventFilter(this);
    connect(actie_, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(afsluiten_, &QPushButton::clicked, this, [this] { Command1_Click(1); });
    resize(frame_->size());
}

void KaartScherm::MarkeerLabel(QLabel* label, bool aan) {
    label->setAutoFillBackground(true);
    Form::MarkeerLabel(label, aan, QColor(0, 128, 0));
}

QString KaartScherm::TekenMelding(const QString& tekens) {
    // The ten digits named as one, the other characters each in quotes.
    const QString cijfers = QStringLiteral("0123456789");
    // Only a set with all ten digits is shortened to one word: the digits and a dash give cijfers
    // en "-", while 0 and 1 alone give "0" en "1".
    const bool alleCijfers = std::all_of(cijfers.begin(), cijfers.end(), [&](QChar c) { return tekens.contains(c); });
    QStringList namen;
    if (alleCijfers) namen << QStringLiteral("cijfers");
    for (const QChar c : tekens)
        if (!alleCijfers || !cijfers.contains(c)) namen << QLatin1Char('"') + c + QLatin1Char('"');
    QString opsomming = namen.join(QStringLiteral(", "));
    if (namen.size() > 1) opsomming.replace(opsomming.lastIndexOf(QStringLiteral(", ")), 2, QStringLiteral(" en "));
    return QStringLiteral("Dit vak neemt alleen %1; wat anders getypt is, staat er niet in.").arg(opsomming);
}

QString KaartScherm::Bevestiging(const QString& actie) {
    return "Druk nogmaals op de knop " + actie + " om het " + actie + " te bevestigen.";
}

void KaartScherm::Command1_Click(int Index) {
    if (Index == 1) {
        Unload();
        return;
    }
    const QString t = Bevestiging(module1ext::HuidigeActie);
    // The prompt in the panel is the only memory of the first press. Any other text there, or a
    // changed HuidigeActie, makes the next press a first one again, and only a first press asks
    // Voorwaarde.
    if (MDIForm1::Instance().PanelTekst(3) != t) {
        if (!Voorwaarde()) return;
        MDIForm1::Instance().Mededeling(t, Kleur::Groen, Kleur::Zwart, 0);
        // Keeps the focus on the button, so a second Enter confirms.
        actie_->setFocus();
        return;
    }
    Actie();
}

QString KaartScherm::ZonderMasker(const QString& tekst) {
    QString t = tekst;
    // Dots and open places go, dashes stay: 12.3_ becomes 123 and 12-3_ becomes 12-3.
    t.remove('.').remove('_');
    return t.trimmed();
}

void KaartScherm::Form_Load() {
    // Sized to its frame and centred in the main window's work area.
    // The outer size: the frame with the buttons, the caption bar above it and the borders beside.
    ZetRand(Rand::VastZonderKnoppen, QSize(platform::Twips::FromPixels(frame_->width()) + 150,
                                           platform::Twips::FromPixels(frame_->height()) + 450));
    if (QWidget* v = Venster()) {
        if (QWidget* ouder = v->parentWidget())
            v->move(std::max(0, (ouder->width() - v->width()) / 2),
                    std::max(0, (ouder->height() - v->height()) / 2));
    }
    masker_->hide();
    combo_->hide();
}

void KaartScherm::Form_Unload() {
    // Also ends a pending confirmation; a prompt left behind would make the first press on a next
    // card with the same action count as the second.
    MDIForm1::Instance().VerwijderMededeling();
}

void KaartScherm::NaarVeld(int veld) {
    if (veld < 0 || veld >= AantalVelden()) return;
    // A disabled box cannot take the focus, so it is enabled first.
    velden_[veld]->setEnabled(true);
    velden_[veld]->setFocus();
}

void KaartScherm::ToonLijst(int veld, const QStringList& regels) {
    // Without this, clearing and filling would send change signals to whatever is connected to the
    // list.
    combo_->blockSignals(true);
    combo_->clear();
    combo_->addItems(regels);
    // The list stands on the field's own entry, or on none: the first Down then gives the
    // first entry, not the second.
    combo_->setCurrentIndex(combo_->findText(velden_[veld]->text()));
    combo_->setEditText(velden_[veld]->text());
    combo_->blockSignals(false);
    combo_->setGeometry(velden_[veld]->x(), velden_[veld]->y(), velden_[veld]->width(), ToPixels(315));
    combo_->show();
    combo_->raise();
    combo_->setFocus();
}

void KaartScherm::VerbergLijst() {
    combo_->hide();
}

bool KaartScherm::veldToets(int veld, int KeyCode) {
    // A hook's answer of 0 or more is the field to go to; a negative one leaves the focus where it
    // is, and the key still counts as handled.
    int naar = -2;
    if (KeyCode == GridToetsen::vbKeyReturn)
        naar = NaEnter(veld);
    else if (KeyCode == GridToetsen::vbKeyDown)
        naar = NaOmlaag(veld);
    else if (KeyCode == GridToetsen::vbKeyUp)
        naar = NaOmhoog(veld);
    else if (KeyCode == GridToetsen::vbKeyEscape) {
        if (EscSluitVeld())
            Unload();
        else
            afsluiten_->setFocus();
        return true;
    } else if (KeyCode == GridToetsen::vbKeyF1) {
        // ToonHelp may be unset, and a card without a topic shows nothing; F1 is consumed in
        // either case.
        if (MenuRoute::ToonHelp && !HelpOnderwerp().isEmpty())
            MenuRoute::ToonHelp(QStringLiteral("DUVAHELP.chm"), HelpOnderwerp());
        return true;
    } else
        return false;
    if (naar >= 0) NaarVeld(naar);
    return true;
}

bool KaartScherm::eventFilter(QObject* o, QEvent* e) {
    const auto type = e->type();
    const int veld = [&] {
        for (int i = 0; i < AantalVelden(); ++i)
            if (o == velden_[i]) return i;
        return -1;
    }();
    if (veld >= 0) {
        if (type == QEvent::FocusIn) {
            // Set before the mask box takes the focus, because its handlers find their field
            // through HuidigVeld.
            HuidigVeld = veld;
            MarkeerLabel(labels_[veld], true);
            velden_[veld]->setCursorPosition(0);
            masker_->setInputMask({});
            masker_->clear();
            const QString m = Masker(veld);
            if (!m.isEmpty() && velden_[veld]->isEnabled()) {
                masker_->setGeometry(velden_[veld]->geometry());
                masker_->setInputMask(qtMasker(m));
                masker_->setText(velden_[veld]->text());
                masker_->setCursorPosition(0);
                masker_->show();
                masker_->raise();
                // Moves the focus on from within FocusIn; the field's own FocusOut then finds the
                // mask box focused and leaves the marking alone.
                masker_->setFocus();
            } else {
                masker_->hide();
            }
            VeldKrijgtFocus(veld);
        } else if (type == QEvent::FocusOut) {
            // Focus that went to the mask box is still in the same field: the label stays marked
            // and VeldVerlaten is not called.
            if (masker_->hasFocus()) return false;
            MarkeerLabel(labels_[veld], false);
            VeldVerlaten(veld);
        } else if (type == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            // A character the box does not take is said, as a full box is; the box keeps its
            // text, caret and selection.
            // A paste is held to the same rule: whole, or refused whole.
            const QString getypt = ke->matches(QKeySequence::Paste) ? QGuiApplication::clipboard()->text()
                                   : VakGrens::IsTeken(*ke)           ? ke->text()
                                                                      : QString();
            for (qsizetype i = 0; i < getypt.size(); ++i) {
                // A character stored as a surrogate pair is tested as one: it takes two places, so
                // n is 2 and i skips the second.
                const qsizetype n = getypt.at(i).isHighSurrogate() && i + 1 < getypt.size() ? 2 : 1;
                if (!MagTeken(veld, getypt.mid(i, n))) {
                    MDIForm1::Instance().Mededeling(TekenMelding(opgaven_[veld].tekens), Kleur::Rood, Kleur::Wit, 1);
                    return true;
                }
                i += n - 1;
            }
            // The length is checked only after every character was accepted; true means the key is
            // dealt with and does not reach the box.
            if (VakGrens::Toets(*velden_[veld], opgaven_[veld].lengte, *ke)) return true;
            return veldToets(veld, GridToetsen::KeyCode(*ke));
        } else if (type == QEvent::KeyRelease) {
            VeldToetsOp(veld, GridToetsen::KeyCode(*static_cast<QKeyEvent*>(e)));
        }
        return false;
    }
    if (o == masker_) {
        if (type == QEvent::KeyPress) {
            const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(e));
            if (code == GridToetsen::vbKeyReturn || code == GridToetsen::vbKeyDown ||
                code == GridToetsen::vbKeyUp || code == GridToetsen::vbKeyEscape ||
                code == GridToetsen::vbKeyF1) {
                // The mask box hides before the focus moves on; F1 leaves it open, since the user
                // stays in the field.
                if (code != GridToetsen::vbKeyF1) masker_->hide();
                return veldToets(HuidigVeld, code);
            }
        } else if (type == QEvent::KeyRelease) {
            VeldToetsOp(HuidigVeld, GridToetsen::KeyCode(*static_cast<QKeyEvent*>(e)));
        } else if (type == QEvent::FocusOut) {
            // The field's own FocusOut left the label marked, so leaving the mask box has to clear
            // it.
            MarkeerLabel(labels_[HuidigVeld], false);
            masker_->hide();
        }
        return false;
    }
    if ((o == combo_ || (combo_->lineEdit() && o == combo_->lineEdit())) && type == QEvent::KeyPress) {
        const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(e));
        if (code == GridToetsen::vbKeyEscape) {
            VerbergLijst();
            // Esc closes only the list; with the focus on Afsluiten a second Esc closes the card.
            afsluiten_->setFocus();
            return true;
        }
        return LijstToets(code);
    }
    if ((o == actie_ || o == afsluiten_) && type == QEvent::KeyPress) {
        const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(e));
        if (code == GridToetsen::vbKeyReturn) {
            Command1_Click(o == actie_ ? 0 : 1);
            return true;
        }
        if (code == GridToetsen::vbKeyEscape) {
            Unload();
            return true;
        }
    }
    return Form::eventFilter(o, e);
}

void KaartScherm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        Unload();
        return;
    }
    Form::keyPressEvent(e);
}
