// The faulty file layer wraps the system's own SQLite file layer; while a call is cued to fail, every file
// operation that call makes answers with the cued fault.
#include "prefs_faults.h"

#include <sqlite3.h>

#include <cstring>
#include <optional>

namespace PrefsFaults {
namespace {

// Puts a layer between SQLite and the system's file layer that can answer with an error instead of
// doing the work. FaultyStore registers the layer, opens the real store through it and sends each
// get and set through Through, which counts the call and sets g_active while a cued one runs. The
// file functions look at g_active and either return an error code or forward to the real file.
// g_active and g_real are globals shared by all stores, so the calls must not overlap.
constexpr const char* kLayer = "snoot-faults";
std::optional<Fault> g_active;  // the fault of the call under way, if it is cued

// SQLite allocates this struct, and Open fills it in. The real file lives in its own allocation
// because its size is known only at run time, from g_real->szOsFile.
struct FaultyFile {
    sqlite3_file base;  // first: SQLite sees a FaultyFile as a sqlite3_file
    sqlite3_file* real;
};

// Set by RegisterLayer before the layer is registered, so Open can rely on it.
sqlite3_vfs* g_real = nullptr;

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}

// Call only while g_active is set. SQLITE_OK means no fault for reads, and the caller then
// forwards: a full disk or a busy file still lets reads through.
int ReadFault() {
    return *g_active == Fault::IoError ? SQLITE_IOERR_READ : SQLITE_OK;
}
int WriteFault() {
    switch (*g_active) {
        case Fault::IoError:
            return SQLITE_IOERR_WRITE;
        case Fault::DiskFull:
            return SQLITE_FULL;
        // A busy file shows up when the lock is sought, in ShmLock, not in the write itself.
        case Fault::Busy:
            return SQLITE_OK;
    }
    return SQLITE_OK;
}

int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    // A real file without methods was never opened, so there is nothing to close, but its memory
    // from Open is still freed below.
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}
int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    if (g_active && ReadFault() != SQLITE_OK) return ReadFault();
    return Real(file)->pMethods->xRead(Real(file), out, amount, offset);
}
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (g_active && WriteFault() != SQLITE_OK) return WriteFault();
    return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    // An I/O error and a full disk both give the truncate code here, unlike in Write, which tells
    // them apart.
    if (g_active && WriteFault() != SQLITE_OK) return SQLITE_IOERR_TRUNCATE;
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    // A full disk does not stop a sync; it has already shown up in the write.
    if (g_active && *g_active == Fault::IoError) return SQLITE_IOERR_FSYNC;
    return Real(file)->pMethods->xSync(Real(file), flags);
}
// This and the functions down to ShmMap forward without looking at g_active, so sizes, file locks
// and mappings stay real even during a cued call.
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
// Every transaction in WAL mode begins with a lock here, also when its pages are in the cache: the cued
// fault reaches every read and write this way.
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    // Only taking a lock can fail. Releases are always forwarded, so a lock taken earlier does not
    // stay held after a fault.
    if (g_active && (flags & SQLITE_SHM_LOCK)) {
        if (*g_active == Fault::IoError) return SQLITE_IOERR_SHMLOCK;
        // Readers take shared locks and pass; a writer needs an exclusive one and is told the file
        // is busy.
        if (*g_active == Fault::Busy && (flags & SQLITE_SHM_EXCLUSIVE)) return SQLITE_BUSY;
    }
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

// Version 2 includes the shared-memory functions that WAL needs but not the memory-mapped fetches
// of version 3, the two nulls at the end. Page reads therefore go through Read, where the fault
// can act.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    // SQLite calls xClose only on a file whose methods are set, so they stay null until the real
    // open has succeeded.
    faulty->base.pMethods = nullptr;
    faulty->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_real->szOsFile));
    if (!faulty->real) return SQLITE_NOMEM;
    // Zeroed so that the check after a failed open sees null methods unless xOpen set them.
    std::memset(faulty->real, 0, static_cast<size_t>(g_real->szOsFile));
    const int rc = g_real->xOpen(g_real, name, faulty->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // A failed xOpen may still leave methods behind, and SQLite's rule is that such a file
        // must be closed.
        if (faulty->real->pMethods) faulty->real->pMethods->xClose(faulty->real);
        sqlite3_free(faulty->real);
        return rc;
    }
    faulty->base.pMethods = &kMethods;
    return SQLITE_OK;
}

// Runs its body once, in the initializer of a static, so every FaultyStore can call it.
void RegisterLayer() {
    static const bool registered = [] {
        g_real = sqlite3_vfs_find(nullptr);
        // A copy of the system's layer, so whatever is not replaced below, such as deleting files,
        // works as before. It is static because SQLite keeps the pointer.
        static sqlite3_vfs layer = *g_real;
        layer.zName = kLayer;
        layer.szOsFile = static_cast<int>(sizeof(FaultyFile));
        layer.xOpen = Open;
        layer.pNext = nullptr;
        // The 0 keeps this from becoming the default layer; only stores that name it are affected.
        return sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
    }();
    (void)registered;
}

}  // namespace

// The layer must be registered first, as the store asks for it by name.
FaultyStore::FaultyStore(const std::string& path) {
    RegisterLayer();
    snoot::PrefsOpenResult opened = snoot::OpenSqlitePrefsStore(path, kLayer);
    _inner = std::move(opened.store);
    _openError = opened.error;
}

FaultyStore::~FaultyStore() = default;

template <class Call>
auto FaultyStore::Through(Counter& counter, const std::string& key, Call call) {
    const Cue& cue = counter.cue;
    // A call on another key is run without being counted, so it does not use up the cue.
    if (!cue.key.empty() && cue.key != key) return call();
    ++counter.seen;
    // With from = 3 and count = 2, calls 3 and 4 fail and call 5 passes; with count = 0 none does.
    const bool fails = counter.seen >= cue.from && counter.seen < cue.from + cue.count;
    if (fails) {
        ++counter.failed;
        g_active = cue.fault;
    }
    auto result = call();
    // Cleared as soon as the call returns, so the next call and the closing of the store meet no
    // fault.
    g_active.reset();
    return result;
}

// The getters of every kind share the _reads counter, so a cue for the third read counts a GetInt
// and a GetString alike.
int FaultyStore::GetInt(const std::string& key, int defaultValue) {
    return Through(_reads, key, [&] { return _inner->GetInt(key, defaultValue); });
}
float FaultyStore::GetFloat(const std::string& key, float defaultValue) {
    return Through(_reads, key, [&] { return _inner->GetFloat(key, defaultValue); });
}
std::string FaultyStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Through(_reads, key, [&] { return _inner->GetString(key, defaultValue); });
}
snoot::PrefsRead FaultyStore::ReadString(const std::string& key) {
    return Through(_reads, key, [&] { return _inner->ReadString(key); });
}
std::optional<std::string> FaultyStore::GetAnyKind(const std::string& key) {
    return Through(_reads, key, [&] { return _inner->GetAnyKind(key); });
}
// The setters share _writes. A set cued with an I/O error also fails the file reads it makes on
// the way.
bool FaultyStore::SetInt(const std::string& key, int value) {
    return Through(_writes, key, [&] { return _inner->SetInt(key, value); });
}
bool FaultyStore::SetFloat(const std::string& key, float value) {
    return Through(_writes, key, [&] { return _inner->SetFloat(key, value); });
}
bool FaultyStore::SetString(const std::string& key, const std::string& value) {
    return Through(_writes, key, [&] { return _inner->SetString(key, value); });
}

}  // namespace PrefsFaults
