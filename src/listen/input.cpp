/*
 * Records from the PulseAudio server and lists its inputs, turning every server error code into a
 * sentence a user can act on. OpenInput makes a mono, native-endian float recording stream through
 * the simple API and wraps it in an Input. ReadInput fills a caller's buffer from that stream, and
 * CloseInput deletes the Input, which frees the stream. ListSources has no stream of its own: it
 * drives a private main loop and context until the server's info and its source list have both
 * answered, with a Listing counting the answers still due.
 */
#include "listen/listen.h"

#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/simple.h>

#include <cstdint>
#include <memory>

#include "internal.h"

namespace fretloom::listen {

// Sole owner of one recording stream, which it frees when destroyed; copying is deleted so that
// two owners can never free the same stream.
class Input {
public:
    explicit Input(pa_simple* stream) : m_stream(stream) {}
    ~Input() { pa_simple_free(m_stream); }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    pa_simple* Stream() const { return m_stream; }

private:
    pa_simple* m_stream;
};

namespace {

// The same client name is given to both the recording stream and the listing context.
constexpr const char* kClientName = "Fretloom";

// The server's own words for the two failures a user can mend are its internal terms.
std::string Reason(int error)
{
    switch (error) {
    case PA_ERR_CONNECTIONREFUSED:
    case PA_ERR_INVALIDSERVER:
        return "no sound server is running (PulseAudio, or PipeWire's PulseAudio service)";
    case PA_ERR_NOENTITY:
        return "there is no such input";
    default:
        return pa_strerror(error);
    }
}

// An empty source stands for the server's default input, so the message names it that way rather
// than quoting an empty name.
std::string Named(const std::string& source)
{
    return source.empty() ? std::string("the default input") : "the input \u201c" + source + "\u201d";
}

// Listing the inputs needs the asynchronous interface; it is run here to completion, in turn.
struct Listing {
    std::vector<Source>* sources = nullptr;
    std::string defaultName;
    // One answer is due from the server-info callback and one from the end of the source list;
    // listing waits until both have counted down to zero.
    int pending = 2;
};

void OnServer(pa_context*, const pa_server_info* info, void* data)
{
    auto* listing = static_cast<Listing*>(data);
    // When the server names no default, defaultName stays empty.
    if (info && info->default_source_name)
        listing->defaultName = info->default_source_name;
    --listing->pending;
}

void OnSource(pa_context*, const pa_source_info* info, int last, void* data)
{
    auto* listing = static_cast<Listing*>(data);
    // Any nonzero last ends the list, whether or not an entry came with it, so the count falls
    // exactly once for the list.
    if (last) {
        --listing->pending;
        return;
    }
    // Each source records whether it monitors a sink's output; its default flag stays false until
    // both answers are in.
    if (info)
        listing->sources->push_back({info->name ? info->name : "", info->description ? info->description : "",
                                     info->monitor_of_sink != PA_INVALID_INDEX, false});
}

}  // namespace

Input* OpenInput(const InputOptions& options, std::string& error)
{
    // A single channel, so a frame is one float and frame counts convert to bytes by multiplying
    // by sizeof(float).
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(options.sampleRate), 1};
    // Without a fragment size the server gathers a couple of seconds before it hands any over.
    pa_buffer_attr attr;
    // Minus one asks the server for its own value for each attribute except fragsize.
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(-1);
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    // For example, a periodFrames of 1024 gives 4096-byte fragments.
    attr.fragsize = static_cast<std::uint32_t>(options.periodFrames * sizeof(float));
    int code = 0;
    // A null device lets the server choose its default source.
    pa_simple* stream = pa_simple_new(nullptr, kClientName, PA_STREAM_RECORD,
                                      options.source.empty() ? nullptr : options.source.c_str(), "Tuner", &format,
                                      nullptr, &attr, &code);
    if (!stream) {
        error = Named(options.source) + " cannot be opened: " + Reason(code);
        return nullptr;
    }
    return new Input(stream);
}

bool ReadInput(Input* input, float* frames, int count, std::string& error)
{
    int code = 0;
    // Blocks until all count frames, count times four bytes, are in frames.
    if (pa_simple_read(input->Stream(), frames, static_cast<std::size_t>(count) * sizeof(float), &code) < 0) {
        error = "the input stopped: " + Reason(code);
        return false;
    }
    return true;
}

// Deleting the Input frees its stream through the destructor.
void CloseInput(Input* input) { delete input; }

bool ListSources(std::vector<Source>& sources, std::string& error)
{
    // The context is declared after the loop, so it is released first and never outlives the loop
    // it uses.
    const std::unique_ptr<pa_mainloop, decltype(&pa_mainloop_free)> loop(pa_mainloop_new(), pa_mainloop_free);
    const std::unique_ptr<pa_context, decltype(&pa_context_unref)> context(
        pa_context_new(pa_mainloop_get_api(loop.get()), kClientName), pa_context_unref);
    // Reads the context's last error, so it must run before the context is disconnected.
    auto fail = [&] {
        error = "the inputs cannot be listed: " + Reason(pa_context_errno(context.get()));
        return false;
    };
    if (pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
        return fail();
    // Blocks on the loop one step at a time until the context is ready; a failed or terminated
    // state, or a failing loop, ends the attempt.
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context.get());
        if (state == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(state) || pa_mainloop_iterate(loop.get(), 1, nullptr) < 0)
            return fail();
    }

    std::vector<Source> found;
    Listing listing;
    listing.sources = &found;
    pa_operation* server = pa_context_get_server_info(context.get(), OnServer, &listing);
    pa_operation* list = pa_context_get_source_info_list(context.get(), OnSource, &listing);
    // If either request could not start, no waiting happens and the listing fails.
    bool ok = server && list;
    // Steps the loop until both callbacks have counted down, stopping early if the loop or the
    // connection fails.
    while (ok && listing.pending > 0)
        ok = pa_mainloop_iterate(loop.get(), 1, nullptr) >= 0 && PA_CONTEXT_IS_GOOD(pa_context_get_state(context.get()));
    // Each operation that was started is released, whether or not the listing succeeded.
    for (pa_operation* op : {server, list})
        if (op)
            pa_operation_unref(op);
    // Fills error before disconnecting, while the context still holds the failure's code; the
    // return value is not needed here.
    if (!ok)
        fail();
    pa_context_disconnect(context.get());
    if (!ok)
        return false;
    // The default is marked by matching names against the server's default source.
    for (Source& s : found)
        s.isDefault = s.name == listing.defaultName;
    // The caller's vector is replaced only on success; on failure it keeps what it held.
    sources = std::move(found);
    return true;
}

}  // namespace fretloom::listen
