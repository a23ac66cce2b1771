/*
 * Forwards the static Prefs calls to one process-wide store and turns groups of writes into
 * transactions through PrefsBatch. The store sits in a shared_ptr slot that is filled on first
 * use, so a call made while nothing is open still has a store to act on. A batch made on that
 * store shares its ownership, so emptying or replacing the slot does not destroy the store under
 * it.
 */
#include "engine/prefs/Prefs.h"

#include "engine/prefs/PreferenceStore.h"

#include <exception>

namespace engine {
namespace {
std::shared_ptr<PreferenceStore>& Slot() {
    static std::shared_ptr<PreferenceStore> store;
    return store;
}

// The current store, made in memory when none is open.
const std::shared_ptr<PreferenceStore>& Shared() {
    if (!Slot()) Slot() = PreferenceStore::OpenInMemory();
    return Slot();
}

PreferenceStore& Store() { return *Shared(); }
}  // namespace

void Prefs::Open(const std::string& path) {
    PreferenceStoreSettings settings;
    settings.path = path;
    Open(settings);
}

void Prefs::Open(const PreferenceStoreSettings& settings) {
    Slot().reset();  // the old file is closed before the new one opens (they may be the same)
    // Should this throw, the slot stays empty and the next call falls back to a store in memory.
    Slot() = PreferenceStore::Open(settings);
}

void Prefs::OpenInMemory() { Slot() = PreferenceStore::OpenInMemory(); }
void Prefs::Close() { Slot().reset(); }
// The pointer does not own the store, so it must not be kept across Open, OpenInMemory or Close.
PreferenceStore* Prefs::Current() { return &Store(); }
const SaveStatus& Prefs::Status() { return Store().Status(); }
const StoreRecovery& Prefs::Recovery() { return Store().Recovery(); }

bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
int Prefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::optional<int> Prefs::ReadInt(std::string_view key) { return Store().ReadInt(key); }
std::optional<float> Prefs::ReadFloat(std::string_view key) { return Store().ReadFloat(key); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool Prefs::SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
bool Prefs::SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
bool Prefs::SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
bool Prefs::DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
bool Prefs::DeleteAll() { return Store().DeleteAll(); }
void Prefs::LeaveFileAlone(const std::string& reason) { Store().LeaveFileAlone(reason); }

// InBatch is asked before BeginBatch, so it tells of an enclosing batch and not of this one. The
// initializers rely on the order in which the members are declared: store_ must be set before
// outermost_ reads it.
PrefsBatch::PrefsBatch() : keepAlive_(Shared()), store_(keepAlive_.get()),
                           exceptionsAtStart_(std::uncaught_exceptions()), outermost_(!store_->InBatch()) {
    store_->BeginBatch();
}

// keepAlive_ stays empty here, so the caller must keep the store alive until the batch has ended.
PrefsBatch::PrefsBatch(PreferenceStore& store)
    : store_(&store), exceptionsAtStart_(std::uncaught_exceptions()), outermost_(!store.InBatch()) {
    store_->BeginBatch();
}

PrefsBatch::~PrefsBatch() {
    // Counts are compared because a batch may itself be made while an exception unwinds: it then
    // starts at 1 and still commits at 1, while a further exception makes 2 and rolls back.
    if (!ended_) store_->EndBatch(std::uncaught_exceptions() <= exceptionsAtStart_);
}

bool PrefsBatch::End() {
    // A second End gives false even when the first one kept the writes.
    if (ended_) return false;
    // Set before EndBatch, so the destructor does not end the batch again if that call throws.
    ended_ = true;
    return store_->EndBatch(std::uncaught_exceptions() <= exceptionsAtStart_);
}

}  // namespace engine
