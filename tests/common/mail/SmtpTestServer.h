#pragma once
// A real SMTP server for the mail tests: Debian's aiosmtpd on 127.0.0.1 and a free port, with
// a handler that writes every message it accepts into a folder: the raw message, its envelope
// and connection, the headers decoded, the body text and each attachment (MIME parts and
// uuencoded blocks alike) as a file. Tests check what arrived, byte for byte.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

class SmtpTestServer {
  public:
    // What the server received of one message.
    struct Bericht {
        QString envelopeFrom;
        QStringList envelopeTo;
        QString peer;         // the client's address and port: one per connection
        QJsonObject koppen;   // header name (lower case) -> decoded value
        QString body;         // the text part (or the text before uuencoded blocks)
        QStringList bijlagen; // names of the attachments, in order
        QString map;          // folder holding the attachments' files
        QByteArray raw;       // the message as it came over the wire
        QString kop(const QString& naam) const { return koppen.value(naam.toLower()).toString(); }
        QByteArray bijlage(const QString& naam) const {
            QFile f(map + "/" + naam);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
    };

    explicit SmtpTestServer(const QString& map) : map_(map) {
        QDir().mkpath(map_);
        const QString script = map_ + "/server.py";
        QFile f(script);
        if (f.open(QIODevice::WriteOnly)) f.write(Script);
        f.close();
        proc_.setProgram("/usr/bin/python3");
        proc_.setArguments({script, map_});
        proc_.start();
        if (proc_.waitForReadyRead(15000)) port_ = proc_.readLine().trimmed().toInt();
    }
    ~SmtpTestServer() { Stop(); }

    int Port() const { return port_; }
    bool Draait() const { return port_ > 0 && proc_.state() == QProcess::Running; }
    void Stop() {
        if (proc_.state() != QProcess::NotRunning) {
            proc_.kill();
            proc_.waitForFinished(5000);
        }
    }

    // Every message received so far, in order of arrival.
    std::vector<Bericht> Berichten() const {
        std::vector<Bericht> uit;
        const QStringList namen = QDir(map_).entryList({"*.json"}, QDir::Files, QDir::Name);
        for (const QString& n : namen) {
            QFile f(map_ + "/" + n);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
            Bericht b;
            b.envelopeFrom = o["from"].toString();
            for (const auto& r : o["rcpt"].toArray())
                b.envelopeTo << r.toString();
            b.peer = o["peer"].toString();
            b.koppen = o["headers"].toObject();
            b.body = o["body"].toString();
            for (const auto& a : o["attachments"].toArray())
                b.bijlagen << a.toString();
            b.map = map_ + "/" + n.chopped(5) + ".att";
            QFile r(map_ + "/" + n.chopped(5) + ".eml");
            if (r.open(QIODevice::ReadOnly)) b.raw = r.readAll();
            uit.push_back(b);
        }
        return uit;
    }
    // How many client connections have ended so far.
    int Gesloten() const {
        QFile f(map_ + "/gesloten.log");
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    }
    // True when any client tried to log in (AUTH) on this server.
    bool LoginGeprobeerd() const { return QFile::exists(map_ + "/auth.log"); }

  private:
    static constexpr const char* Script = R"PY(
import asyncio, email, email.policy, json, os, re, sys, binascii
from aiosmtpd.smtp import SMTP
folder = sys.argv[1]
count = [0]

def uudecode(text):
    blocks = []
    for m in re.finditer(r'^begin \d+ (.+?)\r?\n(.*?)^end\r?$', text, re.M | re.S):
        data = b''
        for line in m.group(2).splitlines():
            if line and line != '`':
                data += binascii.a2b_uu(line)
        blocks.append((m.group(1), data))
    return blocks, text[:text.find('begin ')] if blocks else text

class Handler:
    async def handle_DATA(self, server, session, envelope):
        count[0] += 1
        base = os.path.join(folder, "%04d" % count[0])
        raw = envelope.original_content
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        headers = {k.lower(): str(v) for k, v in msg.items()}
        att = base + ".att"
        os.makedirs(att, exist_ok=True)
        names = []
        body = ''
        if msg.is_multipart():
            for part in msg.walk():
                if part.is_multipart():
                    continue
                name = part.get_filename()
                if name:
                    names.append(name)
                    with open(os.path.join(att, name), 'wb') as f:
                        f.write(part.get_payload(decode=True))
                elif not body:
                    body = part.get_payload(decode=True).decode(part.get_content_charset() or 'utf-8')
        else:
            text = msg.get_payload(decode=True).decode(msg.get_content_charset() or 'utf-8')
            blocks, body = uudecode(text)
            for name, data in blocks:
                names.append(name)
                with open(os.path.join(att, name), 'wb') as f:
                    f.write(data)
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        info = {"from": envelope.mail_from, "rcpt": envelope.rcpt_tos, "peer": "%s:%s" % session.peer[:2],
                "headers": headers, "body": body, "attachments": names}
        with open(base + ".tmp", "w") as f:
            json.dump(info, f)
        os.replace(base + ".tmp", base + ".json")
        return "250 Message accepted for delivery"

class LoggingSMTP(SMTP):
    def connection_lost(self, exc):
        with open(os.path.join(folder, "gesloten.log"), "a") as f:
            f.write("gesloten\n")
        return super().connection_lost(exc)

    async def smtp_AUTH(self, arg):
        with open(os.path.join(folder, "auth.log"), "a") as f:
            f.write("AUTH\n")
        return await super().smtp_AUTH(arg)

async def main():
    loop = asyncio.get_running_loop()
    srv = await loop.create_server(lambda: LoggingSMTP(Handler(), enable_SMTPUTF8=True, auth_require_tls=False),
                                   "127.0.0.1", 0)
    print(srv.sockets[0].getsockname()[1], flush=True)
    await srv.serve_forever()

asyncio.run(main())
)PY";

    QString map_;
    QProcess proc_;
    int port_ = 0;
};
