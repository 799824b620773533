#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

namespace quorin::data {
class SimpleDataSet;
}

namespace quorin::commercial {

// The six ways the agenda lists the customers of the user's seller.
enum class AgendaFilter {
    NextContactBetween, // next contact day in the period, both days included
    All,
    WithoutSale,        // never bought
    WithSale,
    WithoutSaleForDays, // last purchase before today minus N days
    State,              // the customer's own state
};

struct AgendaFilterValues {
    QDate start;
    QDate end;
    int days = 0;
    QString state;
};

// The seller bound to a user; empty when the user has none.
struct AgendaSeller {
    int code = 0;
    QString name;
};
std::optional<AgendaSeller> sellerOfUser(QSqlDatabase database, int user);

// Loads the customer list for the filter: the statement with the seller's code, the
// filter's own condition and order, every value bound.
void loadAgendaList(quorin::data::SimpleDataSet &list, int seller, AgendaFilter filter,
                    const AgendaFilterValues &values, const QDate &today);

// The customer's last contact: among the contacts of its latest contact day, the
// latest hour's; the dataset is opened for the customer.
void loadLastContact(quorin::data::SimpleDataSet &lastContact, int customer);
QString lastContactSql();

// The next contact number of the counter "COD_AGENDA" of company 1, through the
// counter procedure that the production module's GeraNumero uses: the number is used
// up at once, whatever becomes of the contact.
int takeContactNumber(QSqlDatabase database);

// A contact as the detail window records it.
struct ContactEntry {
    int number = 0;
    int customer = 0;
    QVariant seller; // the customer's seller
    QDate day;       // when the window was shown
    QTime time;
    QTime finished;
    QString contactName;
    QString reason; // PV, PR, RC, PE, FN or OT; empty when none chosen
    QString details;
    QDate nextContact;
};

// The first check the entry fails, as the user is told; empty when it passes.
QString contactEntryProblem(const ContactEntry &entry, const QDate &today);

// Stores the contact and sets the customer's last and next contact days in one
// transaction on one connection: a refused contact leaves the customer untouched.
void recordContact(QSqlDatabase database, const ContactEntry &entry);

} // namespace quorin::commercial
