/*
 * Makes an ALSA sequencer client with one writable input port and subscribes that port to every
 * playable MIDI port of other clients, and to the system announce port, so that ports which appear
 * later are connected too. Open builds the client and returns a Sequencer that every other
 * function takes; Close frees it, even half-built. Read drains events without blocking:
 * announcements may connect new ports and report changes, and every other event is decoded into
 * raw MIDI bytes. Descriptors gives the poll descriptors for waiting, and Ports lists whoever is
 * currently subscribed to the input port. LinkedFunctions exposes all six through one static
 * table.
 */
#include "midi/midi.h"

#include <cerrno>
#include <poll.h>

#include <alsa/asoundlib.h>

namespace fretloom::midi {

// The handle, the event decoder, and this client's own client and port numbers; the numbers stay
// -1 until Open has created them.
class Sequencer {
public:
    snd_seq_t* seq = nullptr;
    snd_midi_event_t* decoder = nullptr;
    int client = -1;
    int port = -1;
};

namespace {

// The library prints its own complaints (a missing /dev/snd/seq among them) unless told not to;
// the program says why in one line of its own.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

// A port needs both capabilities, being readable and allowing read subscriptions, before it can be
// connected from.
constexpr unsigned kReadable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;

// A port an instrument plays into: readable by anyone, MIDI, and not a client's private one.
bool Playable(const snd_seq_port_info_t* info)
{
    // All three tests must pass: both read capabilities, the port not marked private, and a
    // generic MIDI type.
    const unsigned caps = snd_seq_port_info_get_capability(info);
    return (caps & kReadable) == kReadable && !(caps & SND_SEQ_PORT_CAP_NO_EXPORT) &&
           (snd_seq_port_info_get_type(info) & SND_SEQ_PORT_TYPE_MIDI_GENERIC);
}

// Excludes this client, so its own port is never connected to itself, and the system client, whose
// announce port is subscribed separately.
bool Others(const Sequencer& s, int client) { return client != s.client && client != SND_SEQ_CLIENT_SYSTEM; }

// Connecting a port already connected fails harmlessly, so a port announced while the existing ones
// are connected is simply tried twice.
void ConnectIfPlayable(Sequencer& s, int client, int port)
{
    if (!Others(s, client))
        return;
    snd_seq_port_info_t* info;
    snd_seq_port_info_alloca(&info);
    // A port whose info cannot be fetched, for example one already gone, is skipped without error.
    if (snd_seq_get_any_port_info(s.seq, client, port, info) == 0 && Playable(info))
        snd_seq_connect_from(s.seq, s.port, client, port);
}

void ConnectEveryPlayablePort(Sequencer& s)
{
    snd_seq_client_info_t* client;
    snd_seq_port_info_t* port;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    // Minus one makes the first query return the lowest-numbered client.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(s.seq, client) == 0) {
        const int id = snd_seq_client_info_get_client(client);
        if (!Others(s, id))
            continue;
        snd_seq_port_info_set_client(port, id);
        // Resets the port cursor for each client, so the inner query starts at that client's first
        // port.
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(s.seq, port) == 0)
            if (Playable(port))
                snd_seq_connect_from(s.seq, s.port, id, snd_seq_port_info_get_port(port));
    }
}

std::string OpenFailure(int error)
{
    // ALSA returns negative errno values, so negating error gives the errno to match.
    switch (-error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return "there is no /dev/snd/seq: the kernel's MIDI sequencer (snd-seq) is not loaded";
    case EACCES:
    case EPERM:
        return "there is no permission to use /dev/snd/seq (members of the audio group have it)";
    default:
        return std::string("the ALSA sequencer cannot be opened: ") + snd_strerror(error);
    }
}

// Accepts a null pointer or a partly opened Sequencer, freeing only what was created.
void Close(Sequencer* s)
{
    if (!s)
        return;
    if (s->decoder)
        snd_midi_event_free(s->decoder);
    if (s->seq)
        snd_seq_close(s->seq);
    delete s;
}

Sequencer* Open(const char* clientName, std::string& error)
{
    // Installs the silent handler process-wide, for every later ALSA call, not just this client's.
    snd_lib_error_set_handler(Quiet);
    auto* s = new Sequencer;
    // Opened for input only and nonblocking, so Read can return as soon as nothing is waiting.
    int result = snd_seq_open(&s->seq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK);
    if (result < 0) {
        // The handle is cleared so that Close does not try to close a sequencer that never opened.
        s->seq = nullptr;
        error = OpenFailure(result);
        Close(s);
        return nullptr;
    }
    snd_seq_set_client_name(s->seq, clientName);
    s->client = snd_seq_client_id(s->seq);
    // Other clients may write to the port and subscribe to it, which is what lets both this code
    // and outside tools such as aconnect connect to it.
    s->port = snd_seq_create_simple_port(s->seq, "Input", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                         SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    // Opening fails if the port could not be made or the decoder could not be created; a decoder
    // buffer of 256 matches the message array in Read.
    if (s->port < 0 || (result = snd_midi_event_new(256, &s->decoder)) < 0) {
        // Reports the port's error if the port failed, otherwise the decoder's.
        error = std::string("the ALSA sequencer gives no input port: ") + snd_strerror(s->port < 0 ? s->port : result);
        Close(s);
        return nullptr;
    }
    // Every message stands alone, its status byte written out, whichever port it comes from.
    snd_midi_event_no_status(s->decoder, 1);
    // Announcements first, so that no port appearing while the present ones are connected is missed.
    snd_seq_connect_from(s->seq, s->port, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE);
    ConnectEveryPlayablePort(*s);
    return s;
}

std::vector<int> Descriptors(Sequencer* s)
{
    // Sized by the library's own count; the count actually filled is used below.
    std::vector<pollfd> polls(static_cast<std::size_t>(snd_seq_poll_descriptors_count(s->seq, POLLIN)));
    const int count = snd_seq_poll_descriptors(s->seq, polls.data(), static_cast<unsigned>(polls.size()), POLLIN);
    std::vector<int> descriptors;
    for (int i = 0; i < count; ++i)
        descriptors.push_back(polls[static_cast<std::size_t>(i)].fd);
    return descriptors;
}

// Returns whether the ports heard may have changed.
bool Announced(Sequencer& s, const snd_seq_event_t& event)
{
    // PORT_START both connects the new port, if it is playable, and counts as a change; exits and
    // changes only count.
    switch (event.type) {
    case SND_SEQ_EVENT_PORT_START:
        ConnectIfPlayable(s, event.data.addr.client, event.data.addr.port);
        return true;
    case SND_SEQ_EVENT_PORT_EXIT:
    case SND_SEQ_EVENT_PORT_CHANGE:
    case SND_SEQ_EVENT_CLIENT_EXIT:
    case SND_SEQ_EVENT_CLIENT_CHANGE:
        return true;
    case SND_SEQ_EVENT_PORT_SUBSCRIBED:
    case SND_SEQ_EVENT_PORT_UNSUBSCRIBED:
        // A subscription counts only when its destination is this client's input port, such as an
        // outside aconnect to it.
        return event.data.connect.dest.client == s.client && event.data.connect.dest.port == s.port;
    default:
        return false;
    }
}

// Loops until the queue is empty, so a single call takes everything pending.
bool Read(Sequencer* s, std::vector<std::uint8_t>& bytes, bool& portsChanged, std::string& error)
{
    for (;;) {
        snd_seq_event_t* event = nullptr;
        const int result = snd_seq_event_input(s->seq, &event);
        // EAGAIN from the nonblocking input means nothing is left, which is success.
        if (result == -EAGAIN)
            return true;
        if (result == -ENOSPC)  // the input overran and lost events; what comes next is whole again
            continue;
        if (result < 0) {
            error = std::string("the ALSA sequencer failed: ") + snd_strerror(result);
            return false;
        }
        if (!event)
            continue;
        if (event->source.client == SND_SEQ_CLIENT_SYSTEM && event->source.port == SND_SEQ_PORT_SYSTEM_ANNOUNCE) {
            // Only ever sets portsChanged to true, never clears it, so the caller must reset it
            // between reads.
            portsChanged = Announced(*s, *event) || portsChanged;
            continue;
        }
        unsigned char message[256];
        // Events with no MIDI byte form decode to zero or fewer bytes and are dropped.
        const long length = snd_midi_event_decode(s->decoder, message, sizeof message, event);
        if (length > 0)
            bytes.insert(bytes.end(), message, message + length);
    }
}

// Builds a readable name: the port's name when it already contains the client's ("Keystation 49
// MIDI 1"), "client: port" otherwise ("Synth: out"), the client's name alone when the port has
// none, and "client:port" numbers ("20:0") when neither is known.
std::string PortName(snd_seq_t* seq, int client, int port)
{
    snd_seq_client_info_t* clientInfo;
    snd_seq_port_info_t* portInfo;
    snd_seq_client_info_alloca(&clientInfo);
    snd_seq_port_info_alloca(&portInfo);
    const std::string clientName =
        snd_seq_get_any_client_info(seq, client, clientInfo) == 0 ? snd_seq_client_info_get_name(clientInfo) : "";
    const std::string portName =
        snd_seq_get_any_port_info(seq, client, port, portInfo) == 0 ? snd_seq_port_info_get_name(portInfo) : "";
    // Devices repeat their client's name in their ports' ("Keystation 49 MIDI 1"); others do not ("out").
    if (portName.empty())
        return clientName.empty() ? std::to_string(client) + ":" + std::to_string(port) : clientName;
    if (clientName.empty() || portName.find(clientName) != std::string::npos)
        return portName;
    return clientName + ": " + portName;
}

std::vector<Port> Ports(Sequencer* s)
{
    std::vector<Port> ports;
    snd_seq_query_subscribe_t* query;
    snd_seq_query_subscribe_alloca(&query);
    // Queries the subscribers of this client's own input port.
    snd_seq_addr_t root{static_cast<unsigned char>(s->client), static_cast<unsigned char>(s->port)};
    snd_seq_query_subscribe_set_root(query, &root);
    // The WRITE type lists the ports that write into the root, that is, the ports it hears.
    snd_seq_query_subscribe_set_type(query, SND_SEQ_QUERY_SUBS_WRITE);
    snd_seq_query_subscribe_set_index(query, 0);
    // The query fails once the index passes the last subscriber, which ends the loop.
    while (snd_seq_query_port_subscribers(s->seq, query) >= 0) {
        const snd_seq_addr_t* from = snd_seq_query_subscribe_get_addr(query);
        // Skips the system announce subscription made in Open, so only real ports are listed.
        if (from->client != SND_SEQ_CLIENT_SYSTEM)
            ports.push_back({from->client, from->port, PortName(s->seq, from->client, from->port)});
        snd_seq_query_subscribe_set_index(query, snd_seq_query_subscribe_get_index(query) + 1);
    }
    return ports;
}

void Address(const Sequencer* s, int& client, int& port)
{
    client = s->client;
    port = s->port;
}

}  // namespace

const Functions& LinkedFunctions()
{
    // The order must match the member order of Functions: open, descriptors, read, ports, address,
    // close.
    static const Functions functions{Open, Descriptors, Read, Ports, Address, Close};
    return functions;
}

}  // namespace fretloom::midi
