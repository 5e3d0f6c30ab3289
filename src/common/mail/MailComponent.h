#pragma once
// The SMTP mail sender of the mail screens: host, sender, recipients, Cc, Bcc, subject, body,
// attachments, priority, receipt request and login, sent over libcurl's SMTP with its MIME
// building (or with uuencoded attachments). A send works in a worker thread on a copy of the
// message, so the window stays live; Progress, Status, SendSuccesful and SendFailed arrive as
// queued signals, followed by Klaar when the send has ended. The sender may be released during
// a send: the worker finishes that one message on its own copy and nothing reaches the
// released sender.
//
// The settings of the settings table are kept per user under the sender's own application
// name ("SMTPMail", section "Settings"); while PersistentSettings is on, setting one stores it.
// The password, the HTML flag and the message fields are never stored.
//
// Connection rules: port 465 speaks TLS from the start, any other port switches to TLS when
// the server offers STARTTLS; certificates and host names are checked. A login (SMTP or POP3)
// is only sent over TLS: without it the send fails before any credential leaves.
//
// Mail:
// - Sender `MailComponent`: the SMTP sender of every mail screen, over libcurl's SMTP with its MIME
//   building (text part quoted-printable, attachments base64) or, with `EncodeType` 1, a plain text
//   body with uuencoded attachments (`MailOpmaak::UUEncode`). `Send()` copies the message and runs it
//   on a worker of the global thread pool; `Progress`, `Status`, `SendSuccesful`, `SendFailed` and
//   then `Klaar` arrive as queued signals. Releasing the sender during a send is safe: the worker
//   finishes that message on its copy and reports to no one. `Connect()`/`Disconnect()` keep one
//   connection for several sends (bulk mail); two transfers never share it at once. Checks before any
//   connection (sender, recipients, `MaxRecipients`, address syntax, attachments, a host that must
//   resolve, CR or LF in a header value or in an attachment's file name) end in `SendFailed` with
//   nothing sent. An empty host is looked up as the MX of the computer's own DNS domain
//   (`QDnsLookup`). Port 465 is TLS from the start, other ports use STARTTLS when offered;
//   certificates and host names are checked; a login (SMTP or POP3 before SMTP) is only sent over
//   TLS, otherwise the send fails. Server replies become status lines; nothing the program sends (the
//   login) is shown or logged. Bcc recipients are in the envelope only.
// - Settings of the sender: QSettings (IniFormat) under its own application name `SMTPMail`, group
//   "Settings", flags as -1/0; stored while `PersistentSettings` is on. The password, the HTML flag
//   and the message fields are never stored.
// - File dialogue: `platform::FileDialogService::GetOpenFileNames` picks several files (tests queue
//   them with `QueueAnswers`). - Tests run a real SMTP server: `tests/common/mail/SmtpTestServer.h`
//   starts Debian's aiosmtpd on 127.0.0.1 with a handler that writes each message, its envelope,
//   decoded headers and attachments into a folder.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class MailComponent : public QObject {
    Q_OBJECT
  public:
    explicit MailComponent(QObject* parent = nullptr);
    ~MailComponent() override;

    // The application name under which the settings are kept.
    static constexpr const char* InstellingenNaam = "SMTPMail";

    // --- text properties ------------------------------------------------------------------
    QString SMTPHost() const { return smtpHost_; }
    void SetSMTPHost(const QString& v);
    QString POP3Host() const { return pop3Host_; }
    void SetPOP3Host(const QString& v);
    QString from() const { return from_; }
    void Setfrom(const QString& v);
    QString FromDisplayName() const { return fromDisplayName_; }
    void SetFromDisplayName(const QString& v);
    QString Username() const { return username_; }
    void SetUsername(const QString& v);
    // Kept in memory for the next send only; never stored, shown or logged.
    void SetPassword(const QString& v) { password_ = v; }

    QString Recipient;            // list at Delimiter
    QString RecipientDisplayName; // list at Delimiter, by position
    QString CcRecipient;
    QString CcDisplayName;
    QString BccRecipient;
    QString ReplyToAddress;
    QString Subject;
    QString Message;
    QString Attachment; // full paths, list at Delimiter
    QString ContentBase;
    QString Delimiter = QStringLiteral(";");

    // --- number properties and flags ------------------------------------------------------
    int EncodeType() const { return encodeType_; } // 0 MIME, 1 uuencode
    void SetEncodeType(int v);
    int Priority = 3; // 1 high, 3 normal, 5 low
    int SMTPPort() const { return smtpPort_; }
    void SetSMTPPort(int v);
    int SMTPHostValidation() const { return hostValidation_; } // 0 none, 3 the host must resolve
    void SetSMTPHostValidation(int v);
    int EmailAddressValidation() const { return emailValidation_; } // 1 syntax of every address
    void SetEmailAddressValidation(int v);
    int MaxRecipients() const { return maxRecipients_; }
    void SetMaxRecipients(int v);
    int ConnectTimeout() const { return connectTimeout_; } // seconds
    void SetConnectTimeout(int v);
    int MessageTimeout() const { return messageTimeout_; } // seconds per server reply
    void SetMessageTimeout(int v);
    int ConnectRetry() const { return connectRetry_; }
    void SetConnectRetry(int v);

    bool AsHTML = false;
    bool Receipt = false;
    bool UseAuthentication() const { return useAuthentication_; }
    void SetUseAuthentication(bool v);
    bool UsePopAuthentication() const { return usePopAuthentication_; }
    void SetUsePopAuthentication(bool v);
    bool PersistentSettings() const { return persistent_; }
    void SetPersistentSettings(bool v);

    // --- operations -------------------------------------------------------------------------
    // Sends one message to all recipients (over the open connection after Connect). Returns at
    // once; the events follow, then Klaar. False when a send is still running (nothing done).
    bool Send();
    // Opens a connection for the following sends; Verbonden(true/false) tells how it went
    // (a failure also comes as SendFailed). False when a send is still running.
    bool Connect();
    // Closes the connection that Connect opened (QUIT), after any send still running.
    void Disconnect();
    bool IsBezig() const;
    bool IsVerbonden() const;

  signals:
    void Progress(int percentage);
    void Status(const QString& regel);
    void SendSuccesful();
    void SendFailed(const QString& uitleg);
    // The send (or connect) has ended, after its other events.
    void Klaar();
    void Verbonden(bool gelukt);

  public:
    // Internal to the sender's worker: the way back to this object, and a kept connection.
    struct Kanaal;
    struct Verbinding;

  private:
    void bewaar(const char* sleutel, const QString& waarde);
    void leesInstellingen();
    void start(bool alleenVerbinden);

    QString smtpHost_, pop3Host_, from_, fromDisplayName_, username_, password_;
    int encodeType_ = 0, smtpPort_ = 25, hostValidation_ = 3, emailValidation_ = 1, maxRecipients_ = 100,
        connectTimeout_ = 40, messageTimeout_ = 60, connectRetry_ = 4;
    bool useAuthentication_ = false, usePopAuthentication_ = false, persistent_ = false;
    std::shared_ptr<Verbinding> verbinding_;
    bool bezig_ = false;
    bool verbreekNaKlaar_ = false;
};
