// The record on a real PostgreSQL server (a private cluster, ServerPg.h):
// the technician's `prepara`, a database without the schema refused, the
// password never shown, thirty programs writing at once, and the outbox
// that keeps every answer while the server is away and sends it, in
// order and once, when it is back. Skipped where PostgreSQL is missing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "Aiuti.h"
#include "Condiviso.h"
#include "ProvaServer.h"
#include "ServerPg.h"

using namespace mevario;
using namespace mevario::prova;

namespace {

const QString KSomma = QStringLiteral("somma-monomi");

class Postgres : public TProvaConServer {
protected:
    // The server's record, prepared (the technician's command).
    std::unique_ptr<TRegistroSql> Preparato(const QString& url = {})
    {
        auto a = TRegistroSql::ApriPostgres(url.isEmpty() ? FServer.Url() : url, {}, true);
        EXPECT_TRUE(a.registro) << DescriviGuasto(a.guasto, url, a.dettaglio).toStdString();
        return std::move(a.registro);
    }
};

QStringList Tabelle(const QString& url)
{
    auto i = LeggiIndirizzoServer(url);
    QStringList t;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("prova-pg"));
        db.setDatabaseName(i->database);
        db.setUserName(i->utente);
        QString host, porta;
        for (const auto& [k, v] : i->opzioni)
            (k == QLatin1String("host") ? host : porta) = v;
        db.setHostName(host);
        db.setPort(porta.toInt());
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' "
                              "ORDER BY table_name"));
        while (q.next())
            t << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("prova-pg"));
    return t;
}

} // namespace

TEST_F(Postgres, PreparaCreaLoSchemaUnaVoltaSolaEUnDatabaseSenzaSchemaERifiutato)
{
    const QString url = FServer.Url();
    auto senza = TRegistroSql::ApriPostgres(url, {}, false);
    EXPECT_EQ(senza.guasto, TGuasto::DaPreparare);
    EXPECT_TRUE(Tabelle(url).isEmpty()) << "refusing creates nothing";

    {
        auto r = Preparato();
        ASSERT_TRUE(r);
        auto anna = r->CreaAlunno(QStringLiteral("Anna"), QStringLiteral("2B"));
        ASSERT_TRUE(anna);
        EXPECT_TRUE(r->RegistraPer(anna->id, Risposta(KSomma, true)));
    }
    const QStringList tabelle = Tabelle(url);
    EXPECT_TRUE(tabelle.contains(QStringLiteral("risposte")) && tabelle.contains(QStringLiteral("versione_schema")));
    // Again: nothing changes, nothing is lost.
    auto r = Preparato();
    ASSERT_TRUE(r);
    EXPECT_EQ(Tabelle(url), tabelle);
    const auto anna = r->TrovaAlunno(QStringLiteral("Anna"));
    ASSERT_TRUE(anna);
    EXPECT_EQ(r->Storico(anna->id).size(), 1);

    // The program on an unprepared database: the message, and the answers
    // kept here for later.
    QString avvisi;
    auto p = ApriRegistro(Opzioni(FServer.Url(QStringLiteral("postgres"))), [&](const QString& m) { avvisi += m; });
    EXPECT_FALSE(p->Ospite());
    EXPECT_EQ(avvisi, MessaggioServerAssente(TGuasto::DaPreparare)) << "the pupil is told to call the technician";
    EXPECT_TRUE(avvisi.contains(QStringLiteral("chiama il tecnico"))) << avvisi.toStdString();
    auto* c = dynamic_cast<TRegistroCondiviso*>(p.get());
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->UltimoGuasto().contains(QStringLiteral("non è preparato"))) << "the details for the technician";
    EXPECT_TRUE(Tabelle(FServer.Url(QStringLiteral("postgres"))).isEmpty());
}

TEST_F(Postgres, UnaRispostaSulServerConservaTuttoEUnNomeEDatoNonSql)
{
    auto r = Preparato();
    ASSERT_TRUE(r);
    const QString nome = QStringLiteral("Ro'bert\"); DROP TABLE alunni; --");
    auto a = r->CreaAlunno(nome, QStringLiteral("3A"));
    ASSERT_TRUE(a);
    TRispostaGiudicata g = Risposta(KSomma, false, QDateTime(QDate(2026, 12, 7), QTime(9, 30)),
                                    QStringLiteral("Ci sono termini simili da sommare."));
    g.uuid = QUuid::createUuid();
    g.risposta = QStringLiteral("3x^2 + 'y' \\ ;");
    g.soluzioneVista = true;
    g.computer = QStringLiteral("aula-3");
    ASSERT_TRUE(r->RegistraPer(a->id, g));
    ASSERT_TRUE(r->RegistraPer(a->id, g)) << "a retry is accepted";
    const auto s = r->Storico(a->id);
    ASSERT_EQ(s.size(), 1) << "and kept once";
    EXPECT_EQ(s[0].uuid, g.uuid);
    EXPECT_EQ(s[0].risposta, g.risposta);
    EXPECT_EQ(s[0].esercizio, g.esercizio);
    EXPECT_EQ(s[0].seme, g.seme);
    EXPECT_TRUE(s[0].soluzioneVista);
    EXPECT_EQ(s[0].computer, QStringLiteral("aula-3"));
    EXPECT_EQ(s[0].quando, g.quando);
    EXPECT_EQ(r->TrovaAlunno(nome)->classe, QStringLiteral("3A"));
    const auto p = r->Progressi(a->id, QDate(2026, 12, 7));
    ASSERT_EQ(p.argomenti.size(), 1);
    EXPECT_EQ(p.argomenti[0].sbagliate, 1);
    const auto dovute = r->RipassoDovuto(a->id, QDate(2026, 12, 8));
    ASSERT_EQ(dovute.size(), 1);
    EXPECT_EQ(dovute[0].tipo, QStringLiteral("Ci sono termini simili da sommare."));
    // PIN on the server.
    EXPECT_TRUE(r->ImpostaPin(a->id, QStringLiteral("1234")));
    EXPECT_EQ(r->ControllaPin(a->id, QStringLiteral("1234")), TEsitoPin::Giusto);
    EXPECT_EQ(r->ControllaPin(a->id, QStringLiteral("4321")), TEsitoPin::Sbagliato);
}

TEST_F(Postgres, TrentaProgrammiInsiemeNonPerdonoNeRaddoppianoNulla)
{
    ASSERT_TRUE(Preparato());
    constexpr int KProgrammi = 30, KRisposte = 200;
    std::vector<std::unique_ptr<QProcess>> figli;
    for (int i = 0; i < KProgrammi; ++i) {
        auto p = std::make_unique<QProcess>();
        auto env = QProcessEnvironment::systemEnvironment();
        // Each program its own computer: its own local record and outbox.
        env.insert(QStringLiteral("XDG_DATA_HOME"), FCasa.filePath(QStringLiteral("pc%1").arg(i)));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(MEVARIO_FIGLIO),
                 {QStringLiteral("scrivi"), FServer.Url(), QStringLiteral("Anna"), QString::number(KRisposte)});
        figli.push_back(std::move(p));
    }
    QSet<QString> scritte;
    for (auto& p : figli) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QString& u : QString::fromLatin1(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            scritte.insert(u);
    }
    EXPECT_EQ(scritte.size(), KProgrammi * KRisposte);

    auto r = Preparato();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Alunni().size(), 1) << "the same pupil made by thirty programs is one pupil";
    const auto anna = r->TrovaAlunno(QStringLiteral("Anna"));
    const auto s = r->Storico(anna->id);
    QSet<QString> sulServer;
    for (const auto& x : s)
        sulServer.insert(x.uuid.toString(QUuid::WithoutBraces));
    EXPECT_EQ(s.size(), KProgrammi * KRisposte) << "none twice";
    EXPECT_EQ(sulServer, scritte) << "none lost";
    // The figures were kept by one writer at a time.
    int giuste = 0, sbagliate = 0;
    for (const auto& p : r->Progressi(anna->id, QDate::currentDate()).argomenti) {
        giuste += p.giuste;
        sbagliate += p.sbagliate;
    }
    EXPECT_EQ(giuste + sbagliate, KProgrammi * KRisposte);
}

TEST_F(Postgres, IlServerFermatoEPoiRiavviatoRiceveTuttoInOrdineUnaVolta)
{
    ASSERT_TRUE(Preparato());
    QStringList avvisi;
    std::vector<QUuid> inviate;
    QString attese; // the topic's answers, right "1" or wrong "0", in order
    const QDateTime inizio = QDateTime::currentDateTime().addSecs(-3600);
    auto registra = [&](TRegistro& r, int i) {
        TRispostaGiudicata g = Risposta(KSomma, (i * 7) % 3 != 0, inizio.addSecs(i));
        g.uuid = QUuid::createUuid();
        inviate.push_back(g.uuid);
        attese += g.giusta ? QLatin1Char('1') : QLatin1Char('0');
        return r.Registra(g);
    };
    {
        auto r = ApriRegistro(Opzioni(FServer.Url()), [&](const QString& m) { avvisi << m; });
        auto* c = dynamic_cast<TRegistroCondiviso*>(r.get());
        ASSERT_TRUE(c);
        r->ScegliAlunno(r->CreaAlunno(QStringLiteral("Bea"), QStringLiteral("1C")));
        ASSERT_TRUE(r->AlunnoScelto());
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(registra(*r, i));
        EXPECT_TRUE(c->SvuotaUscita(20000));

        FServer.Ferma(); // in the middle of the lesson
        for (int i = 30; i < 60; ++i)
            ASSERT_TRUE(registra(*r, i)) << "kept here while the server is away";
        c->SvuotaUscita(1500);
        EXPECT_GT(c->InAttesa(), 0);
        ASSERT_EQ(avvisi.size(), 1) << "one message";
        EXPECT_TRUE(avvisi[0].contains(QStringLiteral("non risponde"))) << avvisi[0].toStdString();
        EXPECT_EQ(avvisi[0], MessaggioServerAssente(TGuasto::Irraggiungibile)) << "no address for the pupil";
        // The progress from this computer's copy meanwhile.
        const auto p = r->Progressi(r->AlunnoScelto()->id, QDate::currentDate());
        ASSERT_EQ(p.argomenti.size(), 1);
        EXPECT_EQ(p.argomenti[0].giuste + p.argomenti[0].sbagliate, 60);

        QString errore;
        ASSERT_TRUE(FServer.Riavvia(errore)) << errore.toStdString();
        EXPECT_TRUE(c->SvuotaUscita(30000)) << "sent soon after the server is back";
        FServer.Ferma();
        for (int i = 60; i < 75; ++i)
            ASSERT_TRUE(registra(*r, i));
    } // the program ends with answers still in the outbox
    EXPECT_EQ(avvisi.size(), 1);

    QString errore;
    ASSERT_TRUE(FServer.Riavvia(errore)) << errore.toStdString();
    {
        auto r = ApriRegistro(Opzioni(FServer.Url()), [&](const QString& m) { avvisi << m; });
        auto* c = dynamic_cast<TRegistroCondiviso*>(r.get());
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->SvuotaUscita(30000)) << "the next start sends what was left";
    }
    auto s = Preparato();
    ASSERT_TRUE(s);
    const auto bea = s->TrovaAlunno(QStringLiteral("Bea"));
    ASSERT_TRUE(bea);
    EXPECT_EQ(bea->classe, QStringLiteral("1C"));
    const auto storico = s->Storico(bea->id);
    ASSERT_EQ(storico.size(), static_cast<qsizetype>(inviate.size())) << "each once";
    for (size_t i = 0; i < inviate.size(); ++i)
        EXPECT_EQ(storico[static_cast<qsizetype>(i)].uuid, inviate[i]);
    // The last answers as the server saw them arrive: in the order given.
    const auto p = s->Progressi(bea->id, QDate::currentDate());
    ASSERT_EQ(p.argomenti.size(), 1);
    EXPECT_EQ(p.argomenti[0].ultime, 20);
    EXPECT_EQ(p.argomenti[0].ultimeGiuste, static_cast<int>(attese.right(20).count(QLatin1Char('1'))));
    EXPECT_EQ(p.argomenti[0].giuste + p.argomenti[0].sbagliate, 75);
}

TEST_F(Postgres, UnaPasswordSbagliataOUnServerAssenteDannoIlMessaggioSenzaPassword)
{
    ASSERT_TRUE(Preparato());
    const QString sbagliata = QStringLiteral("Sbagliat4;X");
    for (const QString& url : {FServer.UrlTcp(sbagliata),
                               QStringLiteral("postgresql://mevario:%1@127.0.0.1:%2/mevario")
                                   .arg(QString::fromLatin1(QUrl::toPercentEncoding(sbagliata)))
                                   .arg(TServerPg::PortaLibera())}) {
        QStringList avvisi;
        auto r = ApriRegistro(Opzioni(url), [&](const QString& m) { avvisi << m; });
        auto* c = dynamic_cast<TRegistroCondiviso*>(r.get());
        ASSERT_TRUE(c);
        r->ScegliAlunno(r->CreaAlunno(QStringLiteral("Carlo"), {}));
        const int prima = c->InAttesa();
        EXPECT_TRUE(r->Registra(Risposta(KSomma, true)));
        EXPECT_EQ(c->InAttesa(), prima + 1);
        c->SvuotaUscita(500);
        ASSERT_EQ(avvisi.size(), 1);
        EXPECT_FALSE(avvisi[0].contains(sbagliata)) << avvisi[0].toStdString();
        EXPECT_FALSE(avvisi[0].contains(QStringLiteral("Sbagliat"))) << avvisi[0].toStdString();
        EXPECT_FALSE(avvisi[0].contains(QStringLiteral("127.0.0.1"))) << "no address for the pupil";
        const bool rifiutata = url == FServer.UrlTcp(sbagliata);
        EXPECT_EQ(avvisi[0], MessaggioServerAssente(rifiutata ? TGuasto::Accesso : TGuasto::Irraggiungibile));
        // A refused password promises nothing: the technician is needed.
        EXPECT_EQ(avvisi[0].contains(QStringLiteral("chiama il tecnico")), rifiutata);
        EXPECT_EQ(avvisi[0].contains(QStringLiteral("partono da sole")), !rifiutata);
        const QString dettaglio = c->UltimoGuasto();
        EXPECT_TRUE(dettaglio.contains(QStringLiteral("mevario:***@127.0.0.1"))) << dettaglio.toStdString();
        EXPECT_FALSE(dettaglio.contains(QStringLiteral("Sbagliat"))) << dettaglio.toStdString();
        EXPECT_TRUE(dettaglio.contains(rifiutata ? QStringLiteral("rifiuta l'accesso") : QStringLiteral("non risponde")))
            << dettaglio.toStdString();
    }
    // The right password, in the URL or in a password file.
    EXPECT_TRUE(TRegistroSql::ApriPostgres(FServer.UrlTcp(KPasswordPg), {}, false).registro);
    QFile pgpass(FCasa.filePath(QStringLiteral("pgpass")));
    ASSERT_TRUE(pgpass.open(QIODevice::WriteOnly));
    QString campo = KPasswordPg;
    campo.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char(':'), QLatin1String("\\:"));
    pgpass.write(QStringLiteral("127.0.0.1:%1:mevario:mevario:%2\n").arg(FServer.Porta()).arg(campo).toUtf8());
    pgpass.close();
    ::chmod(QFile::encodeName(pgpass.fileName()).constData(), 0600);
    qputenv("PGPASSFILE", QFile::encodeName(pgpass.fileName()));
    EXPECT_TRUE(TRegistroSql::ApriPostgres(FServer.UrlTcp({}), {}, false).registro);
    qunsetenv("PGPASSFILE");
}

TEST(IndirizzoServer, UnUrlSiLeggeESiMostraSenzaPassword)
{
    const auto i = LeggiIndirizzoServer(
        QStringLiteral("postgresql://ins%40scuola:p%40ss%3Aw@db.scuola.it:6543/registro?sslmode=require&connect_timeout=4"));
    ASSERT_TRUE(i);
    EXPECT_EQ(i->utente, QStringLiteral("ins@scuola"));
    EXPECT_EQ(i->password, QStringLiteral("p@ss:w"));
    EXPECT_EQ(i->host, QStringLiteral("db.scuola.it"));
    EXPECT_EQ(i->porta, 6543);
    EXPECT_EQ(i->database, QStringLiteral("registro"));
    ASSERT_EQ(i->opzioni.size(), 2);
    EXPECT_EQ(i->opzioni[0], (std::pair{QStringLiteral("sslmode"), QStringLiteral("require")}));
    EXPECT_FALSE(i->Mostrato().contains(QStringLiteral("p@ss")));
    EXPECT_TRUE(i->Mostrato().contains(QStringLiteral(":***@db.scuola.it:6543/registro?sslmode=require")))
        << i->Mostrato().toStdString();
    EXPECT_FALSE(DbMostrato(QStringLiteral("postgresql://u:segreto@[bad/x")).contains(QStringLiteral("segreto")));
    EXPECT_EQ(DbMostrato(QStringLiteral("/tmp/r.sqlite")), QStringLiteral("/tmp/r.sqlite"));

    QString errore;
    EXPECT_FALSE(LeggiIndirizzoServer(QStringLiteral("postgresql://u@h/"), &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(LeggiIndirizzoServer(QStringLiteral("postgresql://u@h/db?x%20y=1")));
    EXPECT_FALSE(LeggiIndirizzoServer(QStringLiteral("postgresql://u@h/db?options=a%3Bb")));
}

TEST(IndirizzoServer, LOrdineEDbPoiMevarioDbPoiLImpostazionePoiIlFile)
{
    QTemporaryDir d;
    qputenv("XDG_CONFIG_DIRS", d.path().toLocal8Bit());
    EXPECT_EQ(PercorsoRegistro({}), PercorsoLocale());
    QDir(d.path()).mkpath(QStringLiteral("Mevario"));
    QFile f(d.filePath(QStringLiteral("Mevario/Mevario.conf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[registro]\ndb=postgresql://mevario@server/scuola\n");
    f.close();
    EXPECT_EQ(PercorsoRegistro({}), QStringLiteral("postgresql://mevario@server/scuola"));
    qputenv("MEVARIO_DB", "/tmp/x.sqlite");
    EXPECT_EQ(PercorsoRegistro({}), QStringLiteral("/tmp/x.sqlite"));
    EXPECT_EQ(PercorsoRegistro(QStringLiteral("postgresql://a@b/c")), QStringLiteral("postgresql://a@b/c"));
    qunsetenv("MEVARIO_DB");
    qunsetenv("XDG_CONFIG_DIRS");
}

TEST_F(Postgres, LeRisposteDiUnAlunnoHannoUnIndicePerTempoSoloSulServer)
{
    ASSERT_TRUE(Preparato());
    QByteArray uscita;
    QString errore;
    ASSERT_TRUE(FServer.Client(QStringLiteral("psql"),
                               {QStringLiteral("-d"), QStringLiteral("mevario"), QStringLiteral("-tAc"),
                                QStringLiteral("SELECT indexdef FROM pg_indexes WHERE tablename = 'risposte'")},
                               errore, &uscita))
        << errore.toStdString();
    EXPECT_TRUE(uscita.contains("(alunno, quando)")) << uscita.toStdString();
}

namespace {

struct TEsito {
    int stato = -1;
    QString uscita, errori;
};

TEsito Strumento(const QStringList& argomenti, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MEVARIO_STRUMENTO), argomenti);
    TEsito e;
    if (!p.waitForFinished(60000))
        return e;
    e.stato = p.exitCode();
    e.uscita = QString::fromUtf8(p.readAllStandardOutput());
    e.errori = QString::fromUtf8(p.readAllStandardError());
    return e;
}

} // namespace

TEST_F(Postgres, LoStrumentoPreparaIlServerERifiutaUnDatabaseNonPreparato)
{
    const QString url = FServer.Url();
    TEsito e = Strumento({QStringLiteral("--db"), url, QStringLiteral("alunni")});
    EXPECT_EQ(e.stato, 2) << e.errori.toStdString();
    EXPECT_TRUE(e.errori.contains(QStringLiteral("non è preparato"))) << e.errori.toStdString();
    EXPECT_TRUE(Tabelle(url).isEmpty());

    for (int volta = 0; volta < 2; ++volta) {
        e = Strumento({QStringLiteral("--db"), url, QStringLiteral("prepara")});
        EXPECT_EQ(e.stato, 0) << e.errori.toStdString();
        EXPECT_TRUE(e.uscita.contains(QStringLiteral("è pronto"))) << e.uscita.toStdString();
    }
    // The setting of the computer names the server; the pupil's answers
    // come back through it.
    QDir(FCasa.path()).mkpath(QStringLiteral("xdg/Mevario"));
    QFile impostazione(FCasa.filePath(QStringLiteral("xdg/Mevario/Mevario.conf")));
    ASSERT_TRUE(impostazione.open(QIODevice::WriteOnly));
    impostazione.write("[registro]\ndb=\"" + url.toUtf8() + "\"\n");
    impostazione.close();
    {
        auto r = Preparato();
        ASSERT_TRUE(r);
        r->ScegliAlunno(r->CreaAlunno(QStringLiteral("Dario"), QStringLiteral("2A")));
        ASSERT_TRUE(r->Registra(Risposta(KSomma, true)));
    }
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), FCasa.filePath(QStringLiteral("xdg")));
    env.remove(QStringLiteral("MEVARIO_DB"));
    e = Strumento({QStringLiteral("storico"), QStringLiteral("Dario")}, env);
    EXPECT_EQ(e.stato, 0) << e.errori.toStdString();
    EXPECT_TRUE(e.uscita.contains(QStringLiteral("\tsomma-monomi\t"))) << e.uscita.toStdString();

    // A password on the command line works, with a warning; it is never in a message.
    e = Strumento({QStringLiteral("--db"), FServer.UrlTcp(KPasswordPg), QStringLiteral("alunni")});
    EXPECT_EQ(e.stato, 0) << e.errori.toStdString();
    EXPECT_TRUE(e.errori.contains(QStringLiteral(".pgpass"))) << e.errori.toStdString();
    EXPECT_TRUE(e.uscita.startsWith(QStringLiteral("Dario\t2A\t1\t0\t"))) << e.uscita.toStdString();
    e = Strumento({QStringLiteral("--db"), FServer.UrlTcp(QStringLiteral("Segretissima")), QStringLiteral("alunni")});
    EXPECT_EQ(e.stato, 2);
    EXPECT_FALSE(e.errori.contains(QStringLiteral("Segretissima"))) << e.errori.toStdString();
    EXPECT_TRUE(e.errori.contains(QStringLiteral("rifiuta l'accesso"))) << e.errori.toStdString();
}

TEST_F(Postgres, IProgressiMostranoLeRisposteDatePureDaUnAltroComputer)
{
    auto altro = Preparato(); // another PC of the lab, straight on the server
    ASSERT_TRUE(altro);
    const auto suAltro = altro->CreaAlunno(QStringLiteral("Elsa"), QStringLiteral("3B"));
    ASSERT_TRUE(suAltro);
    ASSERT_TRUE(altro->RegistraPer(suAltro->id, Risposta(KSomma, false)));

    QStringList avvisi;
    auto r = ApriRegistro(Opzioni(FServer.Url()), [&](const QString& m) { avvisi << m; });
    auto elsa = r->TrovaAlunno(QStringLiteral("Elsa"));
    ASSERT_TRUE(elsa);
    EXPECT_EQ(elsa->classe, QStringLiteral("3B"));
    r->ScegliAlunno(elsa);
    ASSERT_TRUE(r->Registra(Risposta(KSomma, true)));
    auto* c = dynamic_cast<TRegistroCondiviso*>(r.get());
    ASSERT_TRUE(c && c->SvuotaUscita(20000));
    auto p = r->Progressi(elsa->id, QDate::currentDate());
    ASSERT_EQ(p.argomenti.size(), 1);
    EXPECT_EQ(p.argomenti[0].giuste, 1);
    EXPECT_EQ(p.argomenti[0].sbagliate, 1) << "the answer given on the other PC";

    // A server restarted between two looks is no server away.
    altro.reset();
    FServer.Ferma();
    QString errore;
    ASSERT_TRUE(FServer.Riavvia(errore)) << errore.toStdString();
    p = r->Progressi(elsa->id, QDate::currentDate());
    ASSERT_EQ(p.argomenti.size(), 1);
    EXPECT_EQ(p.argomenti[0].sbagliate, 1);
    EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r->RipassoDovuto(elsa->id, QDate::currentDate().addDays(1)).size(), 1);
}

TEST_F(Postgres, UnaRispostaInviataDueVolteEConservataUnaVolta)
{
    ASSERT_TRUE(Preparato());
    {
        auto r = ApriRegistro(Opzioni(FServer.Url()), {});
        r->ScegliAlunno(r->CreaAlunno(QStringLiteral("Franco"), {}));
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(r->Registra(Risposta(KSomma, i % 2 == 0)));
        auto* c = dynamic_cast<TRegistroCondiviso*>(r.get());
        ASSERT_TRUE(c && c->SvuotaUscita(20000));
    }
    // As if the program had died after the server's commit and before the
    // outbox forgot the answers: they are all in the outbox again.
    const QString locale = PercorsoLocale();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("uscita"));
        db.setDatabaseName(locale);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO uscita (uuid) SELECT uuid FROM risposte ORDER BY quando")));
        EXPECT_EQ(q.numRowsAffected(), 5);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("uscita"));
    {
        auto r = ApriRegistro(Opzioni(FServer.Url()), {});
        auto* c = dynamic_cast<TRegistroCondiviso*>(r.get());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->InAttesa(), 5);
        EXPECT_TRUE(c->SvuotaUscita(20000));
    }
    auto s = Preparato();
    const auto franco = s->TrovaAlunno(QStringLiteral("Franco"));
    ASSERT_TRUE(franco);
    EXPECT_EQ(s->Storico(franco->id).size(), 5);
    const auto p = s->Progressi(franco->id, QDate::currentDate());
    ASSERT_EQ(p.argomenti.size(), 1);
    EXPECT_EQ(p.argomenti[0].giuste + p.argomenti[0].sbagliate, 5) << "the figures count each answer once";
}

// Thirty imports at once of one pupil, new to the server, each file with
// answers of its own and all with some in common: they wait their turn and
// all succeed; the pupil is made once, every answer kept once; nothing on
// standard error (no time-out taken for a silent server, no engine's
// warning).
TEST_F(Postgres, TrentaImportazioniDelloStessoAlunnoAspettanoIlLoroTurno)
{
    ASSERT_TRUE(Preparato());
    constexpr int KFile = 30, KProprie = 40, KComuni = 20;
    const QDate ieri = QDate::currentDate().addDays(-1);
    const auto risposta = [&](int n) {
        TRispostaRegistrata r;
        static_cast<TRispostaGiudicata&>(r) = Risposta(KSomma, n % 3 != 0, QDateTime(ieri, QTime(8, 0)).addSecs(n));
        r.uuid = QUuid::createUuidV5(QUuid(), QString::number(n));
        r.giorno = ieri;
        r.computer = QStringLiteral("aula-3");
        return r;
    };
    std::vector<std::unique_ptr<QProcess>> figli;
    for (int i = 0; i < KFile; ++i) {
        TEsportazione e;
        e.nome = QStringLiteral("Anna Rossi");
        e.classe = QStringLiteral("2B");
        for (int n = 0; n < KComuni; ++n)
            e.risposte << risposta(n);
        for (int n = 0; n < KProprie; ++n)
            e.risposte << risposta(1000 * (i + 1) + n);
        const QString file = FCasa.filePath(QStringLiteral("anna%1.json").arg(i));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ScriviEsportazione(e));
        f.close();
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(MEVARIO_STRUMENTO), {QStringLiteral("--db"), FServer.Url(), QStringLiteral("importa"), file});
        figli.push_back(std::move(p));
    }
    int nuovi = 0, nuove = 0;
    for (auto& p : figli) {
        ASSERT_TRUE(p->waitForFinished(300000));
        const QString errori = QString::fromUtf8(p->readAllStandardError());
        const QString uscita = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << errori.toStdString();
        EXPECT_TRUE(errori.isEmpty()) << errori.toStdString();
        nuovi += uscita.contains(QStringLiteral("(alunno nuovo)"));
        nuove += uscita.section(QLatin1Char(' '), 2, 2).toInt();
    }
    EXPECT_EQ(nuovi, 1) << "the pupil is made by one import";
    EXPECT_EQ(nuove, KFile * KProprie + KComuni) << "each answer counted new once";
    auto r = Preparato();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->Alunni().size(), 1);
    EXPECT_EQ(r->Storico(r->Alunni()[0].id).size(), KFile * KProprie + KComuni);
}
