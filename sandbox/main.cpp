// redtevo-sandbox: the payment network's two SOAP services, simulated on 127.0.0.1 for the
// demo, the tests and cashiers in training.
#include "PaymentNetwork.h"
#include "SandboxServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include <pthread.h>

namespace {

void usage()
{
    std::cerr << "Uso: redtevo-sandbox [--port N] [--seed ARCHIVO.json]\n"
                 "  --port N   puerto en 127.0.0.1 (0: uno libre; por omisión 11019)\n"
                 "  --seed F   datos iniciales de la red (por omisión la semilla de demostración)\n";
}

} // namespace

int main(int argc, char** argv)
{
    int port = 11019;
    QString seed = QStringLiteral(REDTEVO_SANDBOX_DEFAULT_SEED);
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--port" && i + 1 < argc) {
            try {
                port = std::stoi(argv[++i]);
            } catch (const std::exception&) {
                port = -1;
            }
            if (port < 0 || port > 65535) {
                std::cerr << "Puerto inválido: " << argv[i] << "\n";
                return 2;
            }
        } else if (argument == "--seed" && i + 1 < argc) {
            seed = QString::fromLocal8Bit(argv[++i]);
        } else {
            usage();
            return argument == "--help" ? 0 : 2;
        }
    }

    // The signals that end the simulator are taken by the main thread alone, with sigwait;
    // the server's threads, started later, inherit the mask. A client that hangs up must not
    // end it either.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        PaymentNetwork network(seed);
        SandboxServer server(network);
        const int bound = server.bind(port);
        if (bound < 0) {
            std::cerr << "No se puede escuchar en 127.0.0.1:" << port << "\n";
            return 1;
        }
        std::atomic<bool> ended = false;
        std::thread listener([&] {
            server.listen();
            ended = true;
        });
        while (!server.isRunning() && !ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (ended) {
            listener.join();
            std::cerr << "El servidor no pudo atender en 127.0.0.1:" << bound << "\n";
            return 1;
        }
        std::cout << "Red Tevo sandbox en http://127.0.0.1:" << bound << std::endl;

        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
        listener.join();
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << "\n";
        return 1;
    }
    return 0;
}
