// zenotar-render: the drawing helper of the program. It reads one request
// as JSON on its standard input, draws it and writes the file's bytes to
// its standard output; after an error it writes why and exits with 1.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "graphics/cairo/render.h"
#include "graphics/drawing/chart_drawing_json.h"

int main() {
  std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  drawing::RenderRequest request;
  std::string error;
  if (!drawing::RequestFromJson(text, &request, &error)) {
    std::fputs(("the request is not readable: " + error).c_str(), stdout);
    return 1;
  }
  std::string bytes;
  request.outputPath.clear();
  error = render::Render(request, &bytes);
  if (!error.empty()) {
    std::fputs(error.c_str(), stdout);
    return 1;
  }
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
