// The XMP reader on ordinary and pathological packets: the repairs must stay linear and node
// expansions bounded.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/read_budget.hpp"
#include "metadata/xmp.hpp"

namespace {

using metaweft::metadata::xmp::XmpReader;

// Copies the string's characters unchanged into a byte vector.
std::vector<std::uint8_t> to_bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Restarts the read budget at the input size before each read. The "tags" counter holds the last
// iteration's tag count, or 0 if that read failed. Bytes processed are iterations × input size.
void run(benchmark::State& state, const std::vector<std::uint8_t>& data) {
  std::size_t tags = 0;
  for (auto _ : state) {
    metaweft::read_budget::start(data.size());
    auto r = XmpReader::read(data);
    tags = r.ok() ? r->size() : 0;
    benchmark::DoNotOptimize(tags);
  }
  state.counters["tags"] = double(tags);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
}

const char* kRdf = "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'";
// Declares the dc and ex prefixes used by the properties in every packet below.
const char* kNs = "xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:ex='http://example.com/ex/'";

// 200 simple properties, ex:P0 to ex:P199, plus a dc:subject Bag of 100 items: the shape a reader
// meets in everyday packets.
std::string ordinary_packet() {
  std::string body;
  for (int i = 0; i < 200; ++i)
    body += "<ex:P" + std::to_string(i) + ">value " + std::to_string(i) + "</ex:P" + std::to_string(i) + ">";
  body += "<dc:subject><rdf:Bag>";
  for (int i = 0; i < 100; ++i) body += "<rdf:li>k" + std::to_string(i) + "</rdf:li>";
  body += "</rdf:Bag></dc:subject>";
  return std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF ") + kRdf +
         "><rdf:Description rdf:about='' " + kNs + ">" + body + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

void BM_XmpOrdinaryPacket(benchmark::State& state) { run(state, to_bytes(ordinary_packet())); }
BENCHMARK(BM_XmpOrdinaryPacket);

// 1 MB of "<" and never a ">".
void BM_XmpOpenBrackets(benchmark::State& state) {
  // 1 << 20 is 1,048,576 '<' characters after one unclosed rdf:RDF start.
  run(state, to_bytes("<rdf:RDF " + std::string(1 << 20, '<')));
}
BENCHMARK(BM_XmpOpenBrackets)->Unit(benchmark::kMillisecond);

// 300,000 open tags, then 250,000 end tags that close nothing open.
void BM_XmpUnmatchedEndTags(benchmark::State& state) {
  std::string s = "<rdf:RDF>";
  // Reserves 3 bytes per "<a>" and 4 per "</b>", plus 16 for the prefix: 900,000 + 1,000,000 + 16
  // bytes.
  s.reserve(300000 * 3 + 250000 * 4 + 16);
  for (int i = 0; i < 300000; ++i) s += "<a>";
  for (int i = 0; i < 250000; ++i) s += "</b>";
  run(state, to_bytes(s));
}
BENCHMARK(BM_XmpUnmatchedEndTags)->Unit(benchmark::kMillisecond);

// 20,000 references to one blank node of 20,000 properties: expansions stop at the packet's
// length; `same` names every reference alike (merged), otherwise each reference differs.
std::string many_references(bool same) {
  std::string refs, props;
  for (int i = 0; i < 20000; ++i)
    refs += "<ex:r" + (same ? std::string() : std::to_string(i)) + " rdf:nodeID='n'/>";
  for (int i = 0; i < 20000; ++i)
    props += "<ex:p" + std::to_string(i) + ">v</ex:p" + std::to_string(i) + ">";
  return std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF ") + kRdf +
         "><rdf:Description rdf:about='' " + kNs + ">" + refs +
         "</rdf:Description><rdf:Description rdf:nodeID='n' " + kNs + ">" + props +
         "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

void BM_XmpNodeReferencesSameName(benchmark::State& state) { run(state, to_bytes(many_references(true))); }
BENCHMARK(BM_XmpNodeReferencesSameName)->Unit(benchmark::kMillisecond);

void BM_XmpNodeReferencesDistinctNames(benchmark::State& state) {
  run(state, to_bytes(many_references(false)));
}
// Iterations(2) fixes the run at two iterations instead of letting the library choose.
BENCHMARK(BM_XmpNodeReferencesDistinctNames)->Unit(benchmark::kMillisecond)->Iterations(2);

// Deep elements with long names above many distinct leaves: name building is budgeted.
void BM_XmpDeepLongNames(benchmark::State& state) {
  std::string open, close;
  for (int d = 0; d < 200; ++d) {
    // Each name is "ex:N", the depth and 2000 'a', so 200 levels give a joined path above 400,000
    // characters.
    const std::string n = "ex:N" + std::to_string(d) + std::string(2000, 'a');
    open += "<" + n + ">";
    // Prepending each end tag makes the innermost element close first.
    close = "</" + n + ">" + close;
  }
  std::string leaves;
  for (int i = 0; i < 2000; ++i) leaves += "<ex:L" + std::to_string(i) + ">v</ex:L" + std::to_string(i) + ">";
  run(state, to_bytes(std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF ") + kRdf +
                      "><rdf:Description " + kNs + ">" + open + leaves + close +
                      "</rdf:Description></rdf:RDF></x:xmpmeta>"));
}
BENCHMARK(BM_XmpDeepLongNames)->Unit(benchmark::kMillisecond);

// The same deep nesting and leaves as the previous case, with no xmpmeta or RDF wrapper and no
// namespace prefixes.
void BM_GenericXmlDeepLongNames(benchmark::State& state) {
  std::string open, close;
  for (int d = 0; d < 200; ++d) {
    const std::string n = "n" + std::to_string(d) + std::string(2000, 'a');
    open += "<" + n + ">";
    close = "</" + n + ">" + close;
  }
  std::string leaves;
  for (int i = 0; i < 2000; ++i) leaves += "<l" + std::to_string(i) + ">v</l" + std::to_string(i) + ">";
  run(state, to_bytes(open + leaves + close));
}
BENCHMARK(BM_GenericXmlDeepLongNames)->Unit(benchmark::kMillisecond);

// One element with 200,000 attributes (the parser's duplicate check is quadratic per tag),
// and 100,000 nested elements that each carry one.
void BM_XmpManyAttributes(benchmark::State& state) {
  std::string tag = "<ex:p";
  // One empty element carrying ex:k0 to ex:k199999, all distinct, so no attribute is a duplicate.
  for (int i = 0; i < 200000; ++i) tag += " ex:k" + std::to_string(i) + "='v'";
  run(state, to_bytes(std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF ") + kRdf +
                      "><rdf:Description " + kNs + ">" + tag + "/></rdf:Description></rdf:RDF></x:xmpmeta>"));
}
BENCHMARK(BM_XmpManyAttributes)->Unit(benchmark::kMillisecond);

void BM_XmpDeepWithAttributes(benchmark::State& state) {
  std::string open, close;
  // 100,000 nested ex:p elements, each with one ex:q attribute. All end tags are alike, so
  // appending them keeps the nesting correct.
  for (int i = 0; i < 100000; ++i) {
    open += "<ex:p ex:q='1'>";
    close += "</ex:p>";
  }
  run(state, to_bytes(std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF ") + kRdf +
                      "><rdf:Description " + kNs + ">" + open + close +
                      "</rdf:Description></rdf:RDF></x:xmpmeta>"));
}
BENCHMARK(BM_XmpDeepWithAttributes)->Unit(benchmark::kMillisecond);

// Ever new property names (19 MB at 800,000): the time must grow no faster than the input.
void BM_XmpDistinctProperties(benchmark::State& state) {
  std::string props;
  // range(0) takes 100,000, 200,000, 400,000 and 800,000. Each step doubles the input, so linear
  // reading roughly doubles the time.
  for (std::int64_t i = 0; i < state.range(0); ++i)
    props += "<ex:p" + std::to_string(i) + ">v</ex:p" + std::to_string(i) + ">";
  run(state, to_bytes(std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF ") + kRdf +
                      "><rdf:Description rdf:about='' " + kNs + ">" + props +
                      "</rdf:Description></rdf:RDF></x:xmpmeta>"));
}
BENCHMARK(BM_XmpDistinctProperties)->Arg(100000)->Arg(200000)->Arg(400000)->Arg(800000)->Unit(benchmark::kMillisecond);

}  // namespace
