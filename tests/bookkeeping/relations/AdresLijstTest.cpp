/*
 * Checks the printed address list at two levels. The layout function gets fixed rows and a fixed
 * time, and its text is compared with a stored file. The form is then driven as a user would:
 * relations are stored, the list is opened from the menu, Ctrl is held and the button clicked,
 * after which the output files, the status panel and the recorded document openings show how the
 * print ended.
 */
#include "bookkeeping/relations/RelatieAdresLijst.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "common/output/Preview.h"
#include "platform/DocumentOpener.h"
#include "shell/FormRegistry.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace module1ext;

namespace {
// Gives an empty array both for a file that cannot be opened and for an empty one, so callers must
// check for that. Without the Text flag, "\r\n" stays as it is stored.
QByteArray lees(const QString& pad) {
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(RelatieTest, TheAddressListIsLaidOutInFixedColumns) {
    // An ordinary row, one whose long fields strain the columns, and one with nothing but a
    // number.
    const std::vector<QStringList> rijen{
        {"1", "JANSEN", "Jansen", "Straat 1", "1234 AB", "Utrecht"},
        {"7", "EEN HELE LANGE ZOEKSLEUTEL", "Een naam van tweeëndertig tekens", "Kerkstraat 100",
         "1234 AB XXXX", "Amsterdam"},
        {"123456", "", "", "", "", ""},
    };
    const QString t = RelatieAdresLijst::Tekst("Debiteuren", {"Bedrijf BV", "Weg 2", "9999 ZZ", "Dorp"},
                                               QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)), rijen);
    const QByteArray golden = lees(QStringLiteral(SUITE_TEST_DIR "/bookkeeping/relations/Afdruk.txt"));
    // Stops here when the stored text cannot be read, rather than reporting a difference in
    // layout.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(t.toUtf8(), golden);
    const QStringList regels = t.split("\r\n");
    EXPECT_EQ(regels.value(4), QString(9, ' ') + "Debiteuren");
    EXPECT_EQ(regels.value(12).indexOf("Jansen"), 44);
    EXPECT_EQ(regels.value(12).indexOf("Utrecht"), 114);
    // A postcode past column 115 puts the town on the next line.
    EXPECT_EQ(regels.value(14), QString(114, ' ') + "Amsterdam");
    // Empty company data still give the label and three tabs.
    const QString leeg =
        RelatieAdresLijst::Tekst("Crediteuren", {}, QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)), {});
    EXPECT_EQ(leeg.split("\r\n").value(7), QString(9, ' ') + "Bedrijfsnaam: \t\t\t");
    // Twelve heading lines, each ended by "\r\n", leave an empty thirteenth piece; with rows, the
    // first one stands there, at index 12.
    EXPECT_EQ(leeg.split("\r\n").size(), 13);
}

TEST_F(RelatieTest, TheListPrintsItsRowsWithCtrlSwitchingTheButton) {
    ASSERT_TRUE(Relatie("TABELD", 1, "Jansen", "Utrecht"));
    ASSERT_TRUE(Relatie("TABELD", 2, "Smit", "Zwolle"));
    ASSERT_TRUE(Relatie("TABELD", 3, "De Vries", "Breda"));
    BedrijfsNaam = "Bedrijf BV";
    Kies("mnuDebiteurenRelatieVasteGegevens");
    auto& l = FormRegistry::Get<frmDebiteurenNew>();
    ASSERT_TRUE(l.isVisible());
    l.MSHFlexGrid1->setFocus();
    // Qt delivers a focus event only in an active window, so the handler is also called directly.
    l.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_Control, Qt::ControlModifier);
    ASSERT_EQ(l.Knop(frmRelatieLijst::Wijzigen)->text(), "Af&drukken");
    l.Command1_Click(frmRelatieLijst::Wijzigen);
    EXPECT_EQ(HuidigeActie, "Afdrukken");
    EXPECT_EQ(Paneel3(), "Het printen is nu klaar. U kunt nu weer verder werken met KEL2010.");
    const QStringList regels =
        QString::fromUtf8(lees(Preview::WerkBestand(Preview::AfdrukTxt))).split("\r\n");
    ASSERT_EQ(regels.size(), 16); // 15 lines and the end of the last
    EXPECT_TRUE(regels.value(7).contains("Bedrijfsnaam: Bedrijf BV"));
    // Index 14 is the third row (12 + 2): De Vries comes last, so the rows are not sorted by name.
    EXPECT_EQ(regels.value(14).mid(9, 1), "3");
    EXPECT_EQ(regels.value(14).mid(44, 8), "De Vries");
    EXPECT_TRUE(QFile::exists(Preview::WerkBestand(Preview::AfdrukRtf)));
    ASSERT_FALSE(platform::DocumentOpener::Recorded().empty());
    EXPECT_TRUE(platform::DocumentOpener::Recorded().back().path.endsWith("Afdruk.rtf"));
}

TEST_F(RelatieTest, AnAddressListThatCannotBeWrittenSaysThePrintWasBrokenOff) {
    ASSERT_TRUE(Relatie("TABELD", 1, "Jansen", "Utrecht"));
    Kies("mnuDebiteurenRelatieVasteGegevens");
    auto& l = FormRegistry::Get<frmDebiteurenNew>();
    ASSERT_TRUE(l.isVisible());
    l.MSHFlexGrid1->setFocus();
    l.clsmshflexgrid.fg_GotFocus();
    // A folder cannot be opened as a file for writing, so the print fails; it must exist before
    // the click.
    ASSERT_TRUE(QDir().mkpath(Preview::WerkBestand(Preview::AfdrukRtf))); // a folder of that name
    Toets(Qt::Key_Control, Qt::ControlModifier);
    ASSERT_EQ(l.Knop(frmRelatieLijst::Wijzigen)->text(), "Af&drukken");
    l.Command1_Click(frmRelatieLijst::Wijzigen);
    EXPECT_EQ(Paneel3(), QString::fromUtf8(Preview::MeldingAfgebroken));
    EXPECT_TRUE(platform::DocumentOpener::Recorded().empty());
}
