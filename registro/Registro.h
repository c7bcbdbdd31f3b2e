// TRegistro: the pupil's record, the one interface the exercise layer and
// the program talk to (and `mevario-registro`).
//
// How the program uses it:
//   - At start-up `ApriRegistro` opens the record: what `--db` names, else
//     MEVARIO_DB, else the computer's setting registro/db (written by a
//     technician in /etc/xdg/Mevario/Mevario.conf), else the SQLite file
//     ~/.local/share/Mevario/registro.sqlite. A postgresql:// URL names a
//     school's server: then the answers are kept first in this computer's
//     SQLite record, as an outbox, and sent on by a thread of their own
//     (Condiviso.h), so that nothing waits for the network and nothing is
//     lost while the server is away. When the record cannot be
//     used it returns a guest record and says why, once, through the
//     warning given to it (the program shows that text in a message box).
//     A file that does not exist yet is opened only with the first pupil
//     (app/Avvio.cpp), so that a guest leaves none.
//   - The pupil chooser lists `Alunni()`, makes one with `CreaAlunno`,
//     checks a PIN with `ControllaPin` and names the pupil of the run with
//     `ScegliAlunno` (nothing chosen, or a guest record: nothing is kept).
//   - The exercise protocol calls `Registra` once per judged answer, before
//     the counters flash. It returns at once after the answer is committed;
//     it never throws. On a fault that may pass (disk full, a lock held by
//     another program beyond the wait) the answer is held in memory and
//     written, with every answer held, once each, at the next answer or
//     at `Riprova` (the program calls it every minute); the warning says
//     so, and says again when the record writes again. On a fault that
//     does not pass (the file damaged meanwhile) the warning is given once
//     and the record keeps nothing more for the rest of the run: the
//     protocol's own counts go on as for a guest.
//   - At "Esci", on a signal that ends the program and after a quiet
//     minute the program calls `RiversaLog`: a closed record is one file.
//   - The progress and review windows read `Progressi` and `RipassoDovuto`;
//     the results sheet reads `Progressi`.
//   - The class overview ("Registro di classe", `mevario-registro classe`)
//     reads `PanoramicaClasse` (Classe.h).
//
// Every call happens on the thread that opened the record.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

#include "Classe.h"
#include "Pin.h"

namespace mevario {

// A pupil as the record knows them.
struct TAlunno {
    qint64 id = 0;  // the record's own key; meaningful only in that record
    // A pupil is a name in a class: the same name in two classes is two
    // pupils. Both are compared as ChiaveConfronto makes them, and shown as
    // they were first written.
    QString nome;
    QString classe; // may be empty
    bool conPin = false;
    // This computer's PIN for the pupil, chosen while the server was away,
    // came second: another computer had already given the pupil a PIN,
    // which is the one that counts now (told at the next "Chi sei?").
    bool pinAltrove = false;
};

// A name or a class as records compare them: without the spaces around it
// and repeated inside it, and without case ("giulia  bianchi" is "Giulia
// Bianchi", " 2b" is "2B").
QString ChiaveConfronto(const QString& testo);
// The kind of an answer equal in value to the expected one but not in the
// form asked (capitals, letters out of order, ...): kept with the answers,
// to be seen, and counted in no tally and no review.
inline const QString KTipoForma = QStringLiteral("forma");

// One judged answer, as the exercise window saw it.
struct TRispostaGiudicata {
    // A slip of form: not right, and not wrong either.
    bool Forma() const { return !giusta && tipoErrore == KTipoForma; }
    QUuid uuid;         // made where the answer was judged; null: made by Registra
    QString argomento;  // the catalogue's name of the topic ("somma-monomi")
    QString esercizio;  // the exercise's formula text, as shown
    std::optional<quint32> seme; // the random seed that draws the same exercise again
    QString risposta;   // the answer as typed
    bool giusta = false;
    QString diagnosi;   // the diagnosis line shown (a slip of form: what to change), or empty
    // The kind of mistake, for the review: the mistake the diagnosis
    // recognised ("Nel prodotto gli esponenti si sommano, non si
    // moltiplicano."); empty for a wrong answer no rule explains (it is then
    // a kind of its own) and for a right answer; KTipoForma for a slip of
    // form, which is not wrong.
    QString tipoErrore;
    // When the exercise was drawn to review a kind of mistake: that kind
    // (as in TVoceRipasso::tipo); empty otherwise.
    QString ripassa;
    bool soluzioneVista = false; // the worked solution was opened before answering
    double secondi = 0;          // from the exercise shown to the answer judged
    QDateTime quando;            // invalid: now
    QString computer;            // empty: this computer's host name
};

// One answer as stored (storico, export).
struct TRispostaRegistrata : TRispostaGiudicata {
    QDate giorno; // the pupil's local day when it was answered
};

// A pupil's figures per topic, for "I miei progressi".
struct TProgressoArgomento {
    QString argomento;
    int giuste = 0;
    int sbagliate = 0;
    int ultimeGiuste = 0; // right answers among the last (at most 20) answers
    int ultime = 0;       // how many answers that share is of
    int giorni = 0;       // days practised
    QDate ultimoGiorno;
};
struct TGiornata {
    QDate giorno;
    int giuste = 0;
    int sbagliate = 0;
};
struct TProgressi {
    QList<TProgressoArgomento> argomenti; // by topic name
    QList<TGiornata> giorni;              // the last 30 days, oldest first, every day listed
};

// A pupil for the list of the record.
struct TRigaAlunno {
    TAlunno alunno;
    int giuste = 0;
    int sbagliate = 0;
    QDate ultimoGiorno; // null when the pupil never answered
};

// A kind of mistake being reviewed (see Ripasso.h for the schedule).
struct TVoceRipasso {
    QString argomento;
    QString tipo;    // TRispostaGiudicata::tipoErrore, or KTipoNonDiagnosticato
    int scatola = 1; // 1..KScatole
    QDate scadenza;  // the day it is due
};

enum class TEsitoPin { Giusto, Sbagliato, Attendi };

class TRegistro {
public:
    using TAvviso = std::function<void(const QString& messaggio)>;
    virtual ~TRegistro() = default;

    // True when nothing is kept: a guest run, or after a fault.
    virtual bool Ospite() const = 0;
    // True for a school's server, where "Chi sei?" asks the class first.
    virtual bool SuServer() const { return false; }
    // Where the record is (a file path), for messages; empty for a guest.
    virtual QString Dove() const { return {}; }
    // Called once, with an Italian text, when a fault turns the record into a guest.
    void ImpostaAvviso(TAvviso avviso) { FAvviso = std::move(avviso); }

    // Pupils.
    virtual QList<TAlunno> Alunni() = 0;
    // The pupil of that name in that class (compared by ChiaveConfronto).
    virtual std::optional<TAlunno> TrovaAlunno(const QString& nome, const QString& classe) = 0;
    // The only pupil of that name, whatever the class; nothing when no
    // pupil or more than one has it.
    std::optional<TAlunno> TrovaAlunno(const QString& nome);
    // The classes of the pupils, each once, as first written, in order.
    virtual QStringList Classi();
    // The pupils of a class, by name.
    virtual QList<TAlunno> AlunniClasse(const QString& classe);
    // Creates the pupil, or finds the one of that name in that class.
    // Nothing for a guest or a name that is empty or too long (see
    // NomeAlunnoValido).
    virtual std::optional<TAlunno> CreaAlunno(const QString& nome, const QString& classe) = 0;
    // Sets (four digits) or removes (empty) the pupil's PIN. False when the
    // PIN is not four digits or nothing could be written.
    virtual bool ImpostaPin(qint64 alunno, const QString& pin) = 0;
    // Checks a PIN; a pupil without PIN passes. After three wrong tries
    // no try is checked for 30 seconds (Attendi; SecondiAttesaPin says how long).
    virtual TEsitoPin ControllaPin(qint64 alunno, const QString& pin) = 0;
    virtual int SecondiAttesaPin(qint64 alunno) const = 0;

    // The pupil whose answers `Registra` keeps; nothing for a guest run.
    void ScegliAlunno(std::optional<TAlunno> alunno) { FAlunno = std::move(alunno); }
    const std::optional<TAlunno>& AlunnoScelto() const { return FAlunno; }

    // Keeps a judged answer of the chosen pupil, committed before it
    // returns. True when it was kept (or was already there: the same uuid
    // is kept once). False for a guest, with no pupil chosen, or on a fault.
    bool Registra(const TRispostaGiudicata& r)
    {
        return FAlunno && !Ospite() ? RegistraPer(FAlunno->id, r) : false;
    }
    virtual bool RegistraPer(qint64 alunno, const TRispostaGiudicata& r) = 0;
    // After a fault that may pass (a full disk), the answers the record
    // holds in memory; Riprova tries to write them (the program calls it
    // every minute; the next answer tries too). True when none is held.
    virtual int Trattenute() const { return 0; }
    virtual bool Riprova() { return true; }
    // A record in one file with a log beside it (SQLite's WAL) writes the
    // log into the file, so that the file alone is the whole record: at
    // the end of a run, and with `quietoMs` once nothing was written for
    // that long. False when it could not be done now.
    virtual bool RiversaLog(int quietoMs = 0)
    {
        (void)quietoMs;
        return true;
    }

    // What the progress window shows, as of `oggi`.
    virtual TProgressi Progressi(qint64 alunno, QDate oggi) = 0;
    // The review items due on `oggi` (due that day or earlier), most overdue first.
    virtual QList<TVoceRipasso> RipassoDovuto(qint64 alunno, QDate oggi) = 0;
    // The overview of the pupils whose class is `classe`, over the days
    // `dal`..`al` (inclusive; a null date is no bound), the review late
    // as of `oggi`. Nothing for a guest or on a fault; a class without
    // pupils has an empty list of pupils.
    virtual std::optional<TPanoramicaClasse> PanoramicaClasse(const QString& classe, QDate dal, QDate al,
                                                              QDate oggi) = 0;

    // Before the program ends: a record whose answers wait for a school's
    // server tries to send them for up to `ms` milliseconds. How many
    // answers still wait afterwards (they leave at the next start).
    virtual int InviaPrimaDiUscire(int ms)
    {
        (void)ms;
        return 0;
    }

protected:
    // Tells what the record does (held answers, written again), each time.
    void Informa(const QString& messaggio)
    {
        if (FAvviso)
            FAvviso(messaggio);
    }
    // Reports a fault: the first one reaches the warning, later ones not.
    void Avvisa(const QString& messaggio)
    {
        if (FAvvisato)
            return;
        FAvvisato = true;
        if (FAvviso)
            FAvviso(messaggio);
    }

private:
    TAvviso FAvviso;
    bool FAvvisato = false;
    std::optional<TAlunno> FAlunno;
};

// A guest record: keeps nothing, knows no pupil.
class TRegistroOspite final : public TRegistro {
public:
    bool Ospite() const override { return true; }
    QList<TAlunno> Alunni() override { return {}; }
    using TRegistro::TrovaAlunno;
    std::optional<TAlunno> TrovaAlunno(const QString&, const QString&) override { return {}; }
    std::optional<TAlunno> CreaAlunno(const QString&, const QString&) override { return {}; }
    bool ImpostaPin(qint64, const QString&) override { return false; }
    TEsitoPin ControllaPin(qint64, const QString&) override { return TEsitoPin::Giusto; }
    int SecondiAttesaPin(qint64) const override { return 0; }
    bool RegistraPer(qint64, const TRispostaGiudicata&) override { return false; }
    TProgressi Progressi(qint64, QDate oggi) override;
    QList<TVoceRipasso> RipassoDovuto(qint64, QDate) override { return {}; }
    std::optional<TPanoramicaClasse> PanoramicaClasse(const QString&, QDate, QDate, QDate) override { return {}; }
};

struct TOpzioniRegistro {
    QString db;              // --db FILE or URL; empty: MEVARIO_DB, the setting, the default file
    int attesaMs = 5000;     // how long a lock held by another program is waited for;
                             // on a server also the time-out of each statement
    int riprovaMs = 10000;   // a server's record: how often the outbox is tried while anything waits
    int iterazioniPin = KIterazioniPin;
    // Only reading: a file that cannot be written (a read-only disk, no
    // permission) is opened read-only instead of refused; nothing is made,
    // migrated or checkpointed.
    bool soloLettura = false;
    // A school's server: told when it stops answering (with the pupil's
    // message) and when it answers again, instead of the warning, so that
    // the message can close itself (TRegistroCondiviso::ImpostaStatoServer).
    using TStatoServer = std::function<void(bool raggiungibile, const QString& messaggio)>;
    TStatoServer statoServer;
};

// The record's file or server URL: `db` when given, else MEVARIO_DB, else
// the computer's setting registro/db, else PercorsoLocale().
QString PercorsoRegistro(const QString& db);
// This computer's SQLite record: ~/.local/share/Mevario/registro.sqlite
// (the data folder of an application named Mevario, whatever program
// asks: the tools find the same file as the program).
QString PercorsoLocale();
// The setting a technician writes once for the computer (QSettings'
// system scope of Mevario/Mevario: /etc/xdg/Mevario/Mevario.conf).
QString DbImpostato();

// A record on a PostgreSQL server, from
// postgresql://USER[:PASSWORD]@HOST[:PORT]/DATABASE[?OPTION=VALUE&...]
// (percent-decoded; "postgres://" too). The options go to the client
// library as they are (sslmode, sslrootcert, host=/a/socket/folder, ...).
struct TIndirizzoServer {
    QString utente, password, host, database;
    int porta = -1;
    QList<std::pair<QString, QString>> opzioni;
    // The URL for messages and logs: the password, when there is one, as "***".
    QString Mostrato() const;
};
bool IndirizzoServer(const QString& db);
// Reads a postgresql:// URL; nothing, with an Italian reason in `errore`,
// when it is malformed.
std::optional<TIndirizzoServer> LeggiIndirizzoServer(const QString& url, QString* errore = nullptr);
// The text `db` (a file or a URL) as messages may show it.
QString DbMostrato(const QString& db);

// The program's record: opened (created when missing) at PercorsoRegistro,
// or a guest record when that fails, after `avviso` has been told why.
// The returned record gives later faults to `avviso` too.
std::unique_ptr<TRegistro> ApriRegistro(const TOpzioniRegistro& opzioni, TRegistro::TAvviso avviso);

// A pupil's name: trimmed, 1..60 characters, no control characters.
bool NomeAlunnoValido(const QString& nome);

} // namespace mevario
