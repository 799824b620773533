#pragma once

#include <QString>
#include <optional>

namespace quorin::commercial {

// The sellers of company 1 as the average-price window looks them up, on the general
// connection, with every value bound.
class SellerLookup
{
public:
    // The seller the user is bound to, as text; "0" when the user has none or no
    // user row exists.
    static QString sellerOfUser(int userCode);
    // The seller's name; none when the code is not a whole number or has no seller.
    static std::optional<QString> sellerName(const QString &code);
};

} // namespace quorin::commercial
