/*
 * Keeps one process-wide pointer to the installed store, null until set and never deleted here.
 */
#include "windows/bank_store.h"

namespace windows {

namespace {

IBankStore*& Installed() {
    static IBankStore* store = nullptr;
    return store;
}

} // namespace

IBankStore* BankStore() {
    return Installed();
}

void SetBankStore(IBankStore* store) {
    Installed() = store;
}

} // namespace windows
