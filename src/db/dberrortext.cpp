/*
 * Turns a DbError into Polish text for the user: what happened, what to check and the engine's own
 * message. The message box takes its text from a formatter, which takes its parts from one long
 * chain of tests on the error codes. An error can carry several codes and the first matching test
 * wins, so the order of the chain matters: precise causes stand before the general codes that may
 * come with them. The server's name, when the error's database name holds one, selects the
 * wording.
 */
#include "dberrortext.h"
#include "core/messages.h"

#include <QStringList>
#include <ibase.h>

namespace {

// A phrase rather than a sentence: it is inserted after "Sprawdź" or "oraz", so its grammatical
// form has to fit both.
const char *const kServerSetting =
    "nazwę serwera w pliku stale.ini, którą zmienia okno „Adres serwera” w menu „Administracja”";

// Returns the part before the first colon: "biuro:/dane/baza.gdb" gives "biuro". A path without a
// colon gives -1 and so an empty name, which callers read as a local database.
QString serverOf(const QString &database)
{
    const int colon = database.indexOf(QLatin1Char(':'));
    // "C:\..." is a drive letter, not a server called C.
    if (colon <= 1)
        return QString();
    return database.left(colon);
}

QString quoted(const QString &text) { return QStringLiteral("„%1”").arg(text); }

// Matches a code anywhere in the status, not only the first one.
bool any(const DbError &e, std::initializer_list<long> codes)
{
    for (long c : codes)
        if (e.hasGdscode(c))
            return true;
    return false;
}

// A write the engine could not make because the disk (or the user's quota) was
// full. The server may run on another system than this program, so the error
// numbers of both kinds count: ENOSPC and EDQUOT of Linux, ERROR_DISK_FULL and
// ERROR_HANDLE_DISK_FULL of Windows.
bool diskFull(const DbError &e)
{
    // The numbers below count only beside an I/O error, because they differ between systems: 112
    // is a full disk on Windows but an unreachable host on Linux.
    if (!any(e, {isc_io_error, isc_io_write_err}))
        return false;
    for (long code : {28L, 122L, 112L, 39L})
        if (e.hasSystemError(code))
            return true;
    // The fallback for a status without one of those numbers: the system's message may still be in
    // the text.
    return e.text().contains(QLatin1String("No space left on device"), Qt::CaseInsensitive)
        || e.text().contains(QLatin1String("not enough space on the disk"), Qt::CaseInsensitive);
}

} // namespace

DbErrorExplanation explainDbError(const DbError &e)
{
    DbErrorExplanation x;
    // The program's own errors already carry text written for the user, so it is shown alone, with
    // no advice and no engine message.
    if (!e.fromEngine()) {
        x.what = e.text();
        return x;
    }
    x.detail = e.text();
    // Empty for a local file and also for an error without a database name; attach() and detach()
    // set one on the errors they throw.
    const QString server = serverOf(e.database());
    const QString serverSetting = QString::fromUtf8(kServerSetting);
    const QString theServer = server.isEmpty() ? QStringLiteral("serwerem bazy danych")
                                               : QStringLiteral("serwerem bazy danych %1").arg(quoted(server));

    if (e.hasGdscode(isc_login)) {
        x.what = QStringLiteral("Serwer bazy danych odrzucił nazwę użytkownika lub hasło.");
        x.check = QStringLiteral("Sprawdź konto bazy danych w zmiennych środowiskowych ISC_USER i ISC_PASSWORD "
                                 "tego komputera (użytkownik i jego hasło na serwerze Firebird).");
    } else if (e.hasGdscode(isc_net_lookup_err)
               || (e.hasGdscode(isc_network_error) && e.text().contains(QLatin1String("locate host")))) {
        // Has to precede the plain isc_network_error case, which would otherwise also take the
        // errors recognised here by their "locate host" text.
        x.what = server.isEmpty() ? QStringLiteral("Nie znaleziono w sieci komputera, który jest serwerem bazy danych.")
                                  : QStringLiteral("Nie znaleziono w sieci komputera %1.").arg(quoted(server));
        x.check = QStringLiteral("Sprawdź %1.").arg(serverSetting);
    } else if (any(e, {isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_att_shutdown, isc_shutdown})) {
        // Stands before the plain network case because a broken connection may carry that code as
        // well, and the advice there is about reaching the server at all.
        x.what = QStringLiteral("Połączenie z bazą danych zostało przerwane.");
        x.check = QStringLiteral("Sprawdź, czy serwer bazy danych działa i czy sieć jest sprawna, "
                                 "a następnie uruchom program ponownie.");
    } else if (e.hasGdscode(isc_network_error)) {
        x.what = QStringLiteral("Nie można połączyć się z %1.").arg(theServer);
        x.check = QStringLiteral("Sprawdź, czy ten komputer jest włączony i działa na nim serwer Firebird, "
                                 "oraz %1.")
                      .arg(serverSetting);
    } else if (e.hasGdscode(isc_already_opened)) {
        // A failed attach can name this cause after a general I/O error, so it is tested before
        // the I/O cases.
        x.what = QStringLiteral("Plik bazy danych jest otwarty przez inny program.");
        x.check = QStringLiteral("Zamknij inne programy, które korzystają z bazy danych (drugą kopię programu, "
                                 "Dearchiwizację), i spróbuj ponownie.");
    } else if (diskFull(e)) {
        // diskFull() requires one of the two I/O codes tested next, so placed after them this case
        // would not be reached.
        x.what = server.isEmpty()
                     ? QStringLiteral("Na dysku z bazą danych zabrakło miejsca i baza danych nie mogła zapisać zmian.")
                     : QStringLiteral("Na dysku serwera %1 zabrakło miejsca i baza danych nie mogła zapisać zmian.")
                           .arg(quoted(server));
        x.check = QStringLiteral("Zwolnij miejsce na tym dysku (na przykład przenieś stare kopie archiwalne na inny "
                                 "dysk) i powtórz operację.");
    } else if (e.hasGdscode(isc_io_write_err)) {
        x.what = QStringLiteral("Baza danych nie mogła zapisać zmian w swoim pliku.");
        x.check = QStringLiteral("Sprawdź dysk, na którym jest plik PAROVENTIS.GDB: czy jest na nim wolne miejsce "
                                 "i czy wolno w nim zapisywać.");
    } else if (e.hasGdscode(isc_io_error)) {
        // What remains of the I/O errors once a file in use, a full disk and a failed write are
        // ruled out.
        x.what = server.isEmpty() ? QStringLiteral("Nie można otworzyć pliku bazy danych.")
                                  : QStringLiteral("Na serwerze %1 nie można otworzyć pliku bazy danych.").arg(quoted(server));
        x.check = server.isEmpty()
                      ? QStringLiteral("Sprawdź, czy plik PAROVENTIS.GDB jest w folderze programu i czy wolno go zapisywać.")
                      : QStringLiteral("Sprawdź, czy plik PAROVENTIS.GDB jest na serwerze w tym samym folderze co program "
                                       "na tym komputerze, oraz %1.")
                            .arg(serverSetting);
    } else if (e.hasGdscode(isc_transliteration_failed)) {
        x.what = QStringLiteral("Tekst zawiera znak, którego baza danych nie może przechować.");
        x.check = QStringLiteral("Usuń ten znak lub zastąp go zwykłą literą. Baza danych przechowuje litery polskie "
                                 "i zachodnioeuropejskie (ISO 8859-2).");
    } else if (e.hasGdscode(isc_numeric_out_of_range)
               || (e.hasGdscode(isc_arith_except) && !e.hasGdscode(isc_string_truncation))) {
        // isc_arith_except is a general code that also accompanies a text that is too long. Alone
        // it means a number here; together with isc_string_truncation it falls through to the next
        // case.
        x.what = QStringLiteral("Wpisana liczba jest za duża dla pola w bazie danych.");
        x.check = QStringLiteral("Sprawdź wpisane kwoty i liczby: każde pole ma swoją największą wartość. "
                                 "Nic z tego zapisu nie zostało zachowane.");
    } else if (e.hasGdscode(isc_string_truncation)) {
        x.what = QStringLiteral("Wpisany tekst jest za długi dla pola w bazie danych.");
        x.check = QStringLiteral("Skróć wpisany tekst. Nic z tego zapisu nie zostało zachowane.");
    } else if (e.heldByAnotherTransaction()) {
        x.what = QStringLiteral("Te same dane zmienia w tej chwili inne stanowisko.");
        x.check = QStringLiteral("Zamknij okno, otwórz je ponownie i powtórz zmianę.");
    } else if (any(e, {isc_unique_key_violation, isc_no_dup})) {
        // The first code comes from a primary or unique key, the second from a unique index.
        x.what = QStringLiteral("Takie dane są już zapisane w bazie danych.");
        x.check = QStringLiteral("Sprawdź, czy nie wpisujesz ich drugi raz.");
    } else if (e.hasGdscode(isc_foreign_key)) {
        x.what = QStringLiteral("Te dane są powiązane z innymi danymi w bazie.");
        x.check = QStringLiteral("Sprawdź dane, które z nich korzystają.");
    } else if (e.hasGdscode(isc_not_valid)) {
        // The engine reports this for a column that fails validation, such as a null in a NOT NULL
        // column, hence the advice about required fields.
        x.what = QStringLiteral("Baza danych nie przyjęła wartości jednego z pól.");
        x.check = QStringLiteral("Sprawdź, czy wszystkie wymagane pola są wypełnione.");
    } else {
        // No known code matched, so the advice points to the engine's message, which
        // dbErrorMessage() places below it.
        x.what = QStringLiteral("Baza danych zgłosiła błąd.");
        x.check = QStringLiteral("Jeżeli błąd się powtarza, przekaż poniższy komunikat osobie, która opiekuje się "
                                 "programem.");
    }
    return x;
}

// Blank lines separate the headline, the explanation and the engine's message, while the advice
// follows on the line after the cause. Empty parts are left out, so one of the program's own
// errors without a headline gives just its text.
QString dbErrorMessage(const DbError &error, const QString &headline)
{
    const DbErrorExplanation x = explainDbError(error);
    QStringList parts;
    if (!headline.isEmpty())
        parts << headline;
    parts << (x.check.isEmpty() ? x.what : x.what + QLatin1Char('\n') + x.check);
    if (!x.detail.isEmpty())
        parts << QStringLiteral("Komunikat bazy danych:\n") + x.detail;
    return parts.join(QStringLiteral("\n\n"));
}

void showDbError(const DbError &error, const QString &headline)
{
    showMessage(dbErrorMessage(error, headline), QStringLiteral("Błąd"), MsgIcon::Error);
}
