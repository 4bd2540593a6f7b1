/*
 * Adapts ProgressStore to the plain function table of progress.h. Each function turns std::string
 * into QString and back, and hands any failure text out through a string reference.
 * LinkedFunctions builds the table once, as a function-local static, and returns that same table
 * on every call.
 */
#include "practice/progress.h"
#include "practice/progressstore.h"

namespace fretloom::practice {

// Gives the forward-declared Store a definition: a ProgressStore under the name the table uses.
class Store : public ProgressStore {
public:
    using ProgressStore::ProgressStore;
};

namespace {

std::string DefaultFile() { return ProgressStore::DefaultFile().toStdString(); }

Store* Open(const std::string& file, std::string& message, bool& writable)
{
    auto* store = new Store(QString::fromStdString(file));
    const bool opened = store->Open();
    message = store->Message().toStdString();
    writable = store->Writable();
    // Null only when Open failed and left no connection. Otherwise the caller owns the store and
    // frees it through Close.
    if (!opened && !store->IsOpen()) {
        delete store;
        return nullptr;
    }
    return store;
}

std::int64_t BeginSession(Store* store, const std::string& source, std::int64_t startedMs, std::string& error)
{
    QString why;
    const std::int64_t session = store->BeginSession(QString::fromStdString(source), startedMs, &why);
    error = why.toStdString();
    return session;
}

bool Add(Store* store, const music::AnswerRecord& record, std::string& error)
{
    QString why;
    const bool added = store->Add(record, &why);
    error = why.toStdString();
    return added;
}

bool Answers(Store* store, std::vector<music::AnswerRecord>& records, bool withGiven, std::string& error)
{
    QString why;
    const bool read = store->Answers(records, &why, withGiven);
    error = why.toStdString();
    return read;
}

void Close(Store* store) { delete store; }

}  // namespace

const Functions& LinkedFunctions()
{
    static const Functions functions{DefaultFile, Open, BeginSession, Add, Answers, Close};
    return functions;
}

}  // namespace fretloom::practice
