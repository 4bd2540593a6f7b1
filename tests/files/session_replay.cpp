// Runs the board reader's fuzz target without libFuzzer: every seed, then a fixed sequence of
// mutations of them, the same on every run and compiler.
//
//   session_replay [--mutations N] FOLDER...

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::string;

void Run(const Bytes& input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// One edit of the kinds that break JSON and its values: a flipped bit, a byte made a character
// that matters to the reader, a cut, a repeated piece, or a piece of another seed.
Bytes Mutate(Bytes b, const std::vector<Bytes>& seeds, std::mt19937_64& rng)
{
    static constexpr char kInteresting[] = "{}[]\":,-.0123456789eE\\ tfnu#bAGx\x7f\xc3\xff";
    const auto below = [&rng](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };
    const int edits = 1 + static_cast<int>(below(4));
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = below(b.size() + 1);
        switch (below(5)) {
        case 0:
            if (at < b.size())
                b[at] = static_cast<char>(b[at] ^ (1 << below(8)));
            break;
        case 1:
            if (at < b.size())
                b[at] = kInteresting[below(sizeof kInteresting - 1)];
            break;
        case 2:
            b.erase(at, below(16) + 1);
            break;
        case 3:
            b.insert(at, b.substr(below(b.size()), below(32) + 1));
            break;
        default: {
            const Bytes& other = seeds[below(seeds.size())];
            b.insert(at, other.substr(below(other.size()), below(64) + 1));
        }
        }
    }
    return b;
}

}  // namespace

int main(int argc, char* argv[])
{
    long mutations = 10000;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--mutations") && i + 1 < argc) {
            mutations = std::atol(argv[++i]);
            continue;
        }
        const QDir dir(QString::fromLocal8Bit(argv[i]));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                seeds.push_back(f.readAll().toStdString());
        }
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "session_replay: no seeds found\n");
        return 2;
    }
    for (const Bytes& seed : seeds)
        Run(seed);
    std::mt19937_64 rng(1);
    for (long i = 0; i < mutations; ++i)
        Run(Mutate(seeds[static_cast<std::size_t>(rng() % seeds.size())], seeds, rng));
    std::printf("%zu seeds and %ld mutations read without a fault\n", seeds.size(), mutations);
    return 0;
}
