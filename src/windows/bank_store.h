#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace windows {

// The store as the bank's views buy from it: the store product of a bank pack, bought for real money. The purchase
// service applies what comes of it.
class IBankStore {
public:
    virtual ~IBankStore() = default;
    virtual void MakePurchase(int32_t bank_pack_id, const std::string& product_id, const std::string& referer,
                              const std::map<std::string, std::string>& parameters) = 0;
};

// The installed store, or null (then a store pack's click buys nothing, with a log line).
IBankStore* BankStore();
void SetBankStore(IBankStore* store);

} // namespace windows
