// Serves a folder (the web build) on 127.0.0.1 with the types a browser wants for wasm, the
// manifest and the service worker. Usage: node scripts/web-serve.js [DIR] [PORT]
// PORT 0 picks a free one; the address is printed as "serving DIR at http://127.0.0.1:PORT/".
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json",
  ".json": "application/json", ".ttf": "font/ttf",
};

function serve(root, port, onReady) {
  root = path.resolve(root);
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
        return;
      }
      // Every visit asks again; the service worker is what keeps files for offline play.
      response.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Content-Length": stat.size, "Cache-Control": "no-cache"});
      if (request.method === "HEAD") response.end();
      else fs.createReadStream(file).pipe(response);
    });
  });
  server.listen(port, "127.0.0.1", () => onReady(server, `http://127.0.0.1:${server.address().port}/`));
  return server;
}

module.exports = {serve};

if (require.main === module) {
  const dir = process.argv[2] || "build-web";
  const port = Number(process.argv[3] || 8080);
  if (!fs.existsSync(path.join(dir, "index.html"))) {
    console.error(`web-serve: no ${dir}/index.html (make web)`);
    process.exit(2);
  }
  serve(dir, port, (_, address) => console.log(`serving ${dir} at ${address}`));
}
