// Keeps answers in a progress database one after another, each in its own transaction, and prints
// the number of each answer once it is kept, until it is killed:
//   practice_writer FILE FIRST
// The test kills it with SIGKILL and checks that at most the answer being written is lost.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "practice/progressstore.h"

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    fretloom::practice::ProgressStore store(QString::fromLocal8Bit(argv[1]));
    if (!store.Open()) {
        std::fprintf(stderr, "%s\n", store.Message().toLocal8Bit().constData());
        return 1;
    }
    for (long n = std::atol(argv[2]);; ++n) {
        fretloom::music::AnswerRecord r;
        r.exercise = fretloom::music::Exercise::NameNote;
        r.item = std::to_string(1 + n % 6) + ":" + std::to_string(n % 25);
        r.given = std::to_string(n);
        r.right = n % 3 != 0;
        r.ms = static_cast<int>(n % 5000);
        r.at = 1714557600000 + n;
        r.instrument = "guitar6";
        r.tuning = "E B G D A E";
        QString why;
        if (!store.Add(r, &why)) {
            std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
            return 1;
        }
        std::printf("%ld\n", n);
        std::fflush(stdout);
    }
}
