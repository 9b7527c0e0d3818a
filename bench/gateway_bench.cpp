// One service operation through the module's binding, beside the floor of the same work done
// directly: the same bytes posted with a reused libcurl handle and parsed once with pugixml.
#include "HttpTransport.h"
#include "KPZws_servicios_v3.h"
#include "ResponseReader.h"
#include "SandboxProcess.h"
#include "SystemClock.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <pugixml.hpp>

using namespace Qt::Literals::StringLiterals;

namespace {

// One simulator process, started on first use, is shared by both benchmarks.
SandboxProcess& sandbox()
{
    static SandboxProcess process;
    return process;
}

// The same credentials appear literally in BM_BareFloor's envelope, so both send the same request.
const KPZws_servicios_v3::tipoInfoSeguridad kSecurity {u"1001"_s, u"demo.cajero"_s, u"Tevo2026"_s};

void BM_BindingOperation(benchmark::State& state)
{
    SystemClock clock;
    ResponseReader reader(clock, WorkstationFormats {});
    reader.lecturaServicios = true;
    HttpTransport transport;
    // The binding and its transport are built once, outside the timed loop, as the module keeps
    // them.
    SoapBinding binding(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), transport, reader);
    binding.setWsdlLocation(sandbox().servicesWsdlLocation());
    KPZws_servicios_v3::INTEGRACIONSP services(binding);
    for (auto _ : state) {
        benchmark::DoNotOptimize(services.ConsultarSaldo(kSecurity, {}));
    }
}

// libcurl's write callback appends each chunk to the std::string given as WRITEDATA. Returning a
// count other than size * count would make libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void BM_BareFloor(benchmark::State& state)
{
    const std::string address = sandbox().baseUrl().toStdString() + "/kpzIntegraSP/KPZws";
    const std::string envelope
        = R"(<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><SOAP-ENV:Body><ConsultarSaldo xmlns="http://ws.redtevo.cr/TEVO-kpzIntegraSP/"><InfoSeguridad><Entidad>1001</Entidad><Usuario>demo.cajero</Usuario><Clave>Tevo2026</Clave></InfoSeguridad><kpzRef></kpzRef></ConsultarSaldo></SOAP-ENV:Body></SOAP-ENV:Envelope>)";
    // A single handle for every iteration, so libcurl can keep the connection open between
    // requests.
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml");
    headers = curl_slist_append(headers, "SOAPAction: \"http://ws.redtevo.cr/TEVO-kpzIntegraSP/ConsultarSaldo\"");
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl does not copy POSTFIELDS data, so `envelope` has to outlive every perform on this
    // handle.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, envelope.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        // Cleared because collect() only appends.
        body.clear();
        // The result is not checked, so a failed request still gets parsed as an empty body.
        curl_easy_perform(curl);
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(body.data(), body.size()));
    }
    // Freed only after the loop, since the handle refers to the header list on every perform.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

} // namespace

// Both run for at least 2 s and report in microseconds, so the two figures can be compared
// directly.
BENCHMARK(BM_BareFloor)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BindingOperation)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
