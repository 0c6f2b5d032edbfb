// Asking a running speech-dispatcher for our module's voices. libspeechd
// waits for the server without a limit, so the exchange runs on a thread of
// its own and the caller waits only as long as its timeout; a thread left
// behind ends when the server answers or goes away.
#include "tralmek/platform/speech/speechd_voice_list.h"

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include <pthread.h>

#include <libspeechd.h>

namespace tralmek::platform::speech {
namespace {

using Outcome = VoiceListRefresh::Outcome;

struct AddressDeleter {
    void operator()(SPDConnectionAddress* address) const { SPDConnectionAddress__free(address); }
};
using Address = std::unique_ptr<SPDConnectionAddress, AddressDeleter>;

// SPDConnectionAddress__free frees the strings it holds with free().
Address addressOf(const std::optional<std::filesystem::path>& socket)
{
    if (!socket) {
        char* error = nullptr;
        Address address(spd_get_default_address(&error));
        std::free(error);
        return address;
    }
    auto* address = static_cast<SPDConnectionAddress*>(std::calloc(1, sizeof(SPDConnectionAddress)));
    if (address == nullptr)
        return nullptr;
    address->method = SPD_METHOD_UNIX_SOCKET;
    address->unix_socket_name = strdup(socket->c_str());
    return Address(address);
}

VoiceListRefresh exchange(const std::string& module, const std::optional<std::filesystem::path>& socket)
{
    // A server that closes the connection must not end the program through
    // SIGPIPE; blocked on this thread, the write fails with EPIPE instead.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    const Address address = addressOf(socket);
    if (!address)
        return {Outcome::noServer, 0};
    // Without its socket no server runs; libspeechd need not try.
    if (address->method == SPD_METHOD_UNIX_SOCKET &&
        (address->unix_socket_name == nullptr || !std::filesystem::exists(address->unix_socket_name)))
        return {Outcome::noServer, 0};

    char* error = nullptr;
    SPDConnection* connection =
        spd_open2("tralmek", "voice-list", nullptr, SPD_MODE_SINGLE, address.get(), /*autospawn=*/0, &error);
    std::free(error);
    if (connection == nullptr)
        return {Outcome::noServer, 0};

    VoiceListRefresh result{Outcome::failed, 0};
    if (spd_set_output_module(connection, module.c_str()) == 0) {
        if (SPDVoice** voices = spd_list_synthesis_voices(connection)) {
            std::size_t count = 0;
            while (voices[count] != nullptr)
                ++count;
            free_spd_voices(voices);
            result = {count > 0 ? Outcome::refreshed : Outcome::failed, count};
        }
    }
    spd_close(connection);
    return result;
}

struct Exchange {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<VoiceListRefresh> result;
};

}  // namespace

SpeechdVoiceList::SpeechdVoiceList(Options options) : options_(std::move(options)) {}

VoiceListRefresh SpeechdVoiceList::refresh()
{
    auto shared = std::make_shared<Exchange>();
    std::thread([shared, module = options_.module, socket = options_.socket] {
        const auto result = exchange(module, socket);
        std::lock_guard lock(shared->mutex);
        shared->result = result;
        shared->done.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    if (!shared->done.wait_for(lock, options_.timeout, [&] { return shared->result.has_value(); }))
        return {Outcome::timedOut, 0};
    return *shared->result;
}

}  // namespace tralmek::platform::speech
