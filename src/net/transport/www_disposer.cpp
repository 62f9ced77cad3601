#include "net/transport/www_disposer.h"

namespace Program::Core::Web::Util::WWWDisposer {

namespace {

// Handles may still be freed while the program exits.
[[clang::no_destroy]] List<Ref<Engine::WebRequest>> disposeList;

}

void Add(Ref<Engine::WebRequest> www) { disposeList.Add(std::move(www)); }

void Update() { disposeList.Clear(); }

}
