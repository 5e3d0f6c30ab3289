#pragma once
// Shared base of the mail tests: one real SMTP server for the whole test suite (starting it
// takes a moment), emptied before each test, and small file helpers.

#include "support/TekstInMelding.h"
#include "SmtpTestServer.h"
#include "support/TestFixture.h"
#include "support/WachtTot.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>
#include <ostream>


class MailTestBasis : public SuiteTest {
  public:
    static void SetUpTestSuite() {
        map_ = std::make_unique<QTemporaryDir>();
        server_ = std::make_unique<SmtpTestServer>(map_->filePath("smtp"));
    }
    static void TearDownTestSuite() {
        server_.reset();
        map_.reset();
    }

  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(server_ && server_->Draait()) << "the local SMTP server did not start";
        LeegServer();
    }

    // Forgets what the server received so far.
    static void LeegServer() {
        QDir d(map_->filePath("smtp"));
        for (const auto& e : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (e.fileName() == "server.py") continue;
            if (e.isDir())
                QDir(e.filePath()).removeRecursively();
            else
                QFile::remove(e.filePath());
        }
    }

    static SmtpTestServer& Server() { return *server_; }
    static std::vector<SmtpTestServer::Bericht> Aangekomen() { return server_->Berichten(); }

    // A file of the given bytes in the scratch folder; its path.
    QString MaakBestand(const QString& naam, const QByteArray& inhoud) const {
        const QString pad = ScratchPath(naam);
        QFile f(pad);
        f.open(QIODevice::WriteOnly);
        f.write(inhoud);
        return pad;
    }
    // Bytes of every value, long lines and no line breaks at all included.
    static QByteArray Binair(int n) {
        QByteArray b(n, '\0');
        for (int i = 0; i < n; ++i)
            b[i] = char(QRandomGenerator::global()->bounded(256));
        return b;
    }

  private:
    static inline std::unique_ptr<QTemporaryDir> map_;
    static inline std::unique_ptr<SmtpTestServer> server_;
};
