// A product whose modules are gone (a broken installation): what needs one says in Dutch which
// file is missing and does nothing else; the rest of the program is not touched.
#include "platform/DocumentOpener.h"
#include "platform/MessageService.h"
#include "platform/Modules.h"
#include "service/ModemPoort.h"
#include "shell/HttpRequester.h"
#include "shell/clsResolve.h"
#include "support/TestFixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Looks for the modules in an empty temporary folder, so each one is missing. Calls Vergeet after
// each change of folder, because an earlier test in the same process may have used a module
// already.
class ZonderModulesTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        platform::Modules::ZetMap(leeg_.path());
        platform::Modules::Vergeet();
        platform::MessageService::ClearShown();
    }
    // The real module folder goes back before the base class takes down its part; later tests
    // would otherwise look in a folder that is deleted together with this fixture.
    void TearDown() override {
        platform::Modules::ZetMap(QStringLiteral(SUITE_MODULE_MAP));
        platform::Modules::Vergeet();
        SuiteTest::TearDown();
    }
    // The fixed start of the report with the file's name in it. Tests compare with startsWith, so
    // what follows may differ from one installation to another.
    static QString Begin(const char* bestand) {
        return QStringLiteral("De module %1 is niet gevonden in de map van het programma").arg(QLatin1String(bestand));
    }
    // The prompts of the messages shown since the last ClearShown, oldest first.
    static QStringList Getoond() {
        QStringList uit;
        for (const auto& m : platform::MessageService::Shown())
            uit << m.prompt;
        return uit;
    }

  private:
    QTemporaryDir leeg_;
};

} // namespace

TEST_F(ZonderModulesTest, WhatNeedsAMissingModuleSaysWhichFileIsMissing) {
    {
        SCOPED_TRACE("the update check's request");
        HttpRequester http;
        QSignalSpy fout(&http, &HttpRequester::OnError);
        // Open succeeds without the module; it is the sending that needs it and fails.
        ASSERT_TRUE(http.Open(QUrl(QStringLiteral("https://localhost/versie.txt"))));
        EXPECT_FALSE(http.SendEnWacht());
        // The request reports through its signal, once, with the code and the text.
        ASSERT_EQ(fout.size(), 1);
        EXPECT_EQ(fout[0][0].toInt(), HttpRequester::FoutGeenVerbinding);
        EXPECT_TRUE(fout[0][1].toString().startsWith(Begin("libsuite_netwerk.so"))) << fout[0][1].toString().toStdString();
        EXPECT_FALSE(http.IsBezig());
    }
    {
        SCOPED_TRACE("the host look-up");
        clsResolve resolve;
        QStringList antwoorden;
        resolve.GetIPFromHostName(QStringLiteral("localhost"), [&](const QString& a) { antwoorden << a; });
        // The answer is there as soon as the call returns, exactly once and empty, so a caller
        // that waits for it is not left waiting.
        EXPECT_EQ(antwoorden, QStringList{QString()});
        // The single message is that of the look-up, which also shows that the request above put
        // up none of its own.
        ASSERT_EQ(Getoond().size(), 1);
        EXPECT_TRUE(Getoond()[0].startsWith(Begin("libsuite_netwerk.so"))) << Getoond()[0].toStdString();
        platform::MessageService::ClearShown();
    }
    {
        SCOPED_TRACE("the modem");
        ModemPoort poort;
        QString fout;
        // The modem hands its report back through fout and shows nothing; the count of one message
        // in the printing part depends on that.
        EXPECT_FALSE(poort.Open(1, fout));
        EXPECT_TRUE(fout.startsWith(Begin("libsuite_modem.so"))) << fout.toStdString();
        EXPECT_FALSE(poort.IsOpen());
        // A port that did not open may still be used: sending gives false and reading gives
        // nothing.
        EXPECT_FALSE(poort.Stuur("ATH\r"));
        EXPECT_TRUE(poort.Lees(10, {}).isEmpty());
    }
    {
        SCOPED_TRACE("printing a text file");
        const QString txt = ScratchPath("Afdruk.txt");
        QFile f(txt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Caf\xc3\xa9 \xe2\x82\xac 12,50\n");
        f.close();
        // Not recorded: the print itself is what is asked here (there is no module to reach a
        // printer through).
        platform::DocumentOpener::SetRecording(false);
        EXPECT_FALSE(platform::DocumentOpener::Print(txt));
        // The check above is an EXPECT, which does not leave the test, so recording is switched on
        // again whatever Print returned.
        platform::DocumentOpener::SetRecording(true);
        ASSERT_EQ(Getoond().size(), 1);
        EXPECT_TRUE(Getoond()[0].startsWith(Begin("libsuite_afdrukken.so"))) << Getoond()[0].toStdString();
    }
}

// A module put back while the program runs is found at its next use.
TEST_F(ZonderModulesTest, AModulePutBackIsFoundAtItsNextUse) {
    EXPECT_EQ(platform::Modules::Modem(), nullptr);
    platform::Modules::ZetMap(QStringLiteral(SUITE_MODULE_MAP));
    // There is no Vergeet in between: the search that failed above must not stand in the way of
    // finding the module now.
    EXPECT_NE(platform::Modules::Modem(), nullptr);
}
