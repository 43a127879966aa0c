// Serves the browser build's files: zorp.html, .js, .wasm and .data from one folder, nothing
// outside it. Used by tools/web/serve.sh and the browser tests.
// As a command: node tools/web/page_server.js DIR HOST PORT
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

function servePage(dir, host = "127.0.0.1", port = 0) {
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = path.basename(decodeURIComponent(new URL(request.url, "http://page").pathname)) || "zorp.html";
    } catch (e) {
      response.writeHead(400);
      response.end();
      return;
    }
    if (!(path.extname(name) in types)) { response.writeHead(404); response.end(); return; }
    fs.readFile(path.join(dir, name), (error, body) => {
      if (error) { response.writeHead(404); response.end(); return; }
      response.writeHead(200, { "Content-Type": types[path.extname(name)], "Cache-Control": "no-cache" });
      response.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve({
      port: server.address().port,
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}

module.exports = { servePage };

if (require.main === module) {
  const [dir, host, port] = process.argv.slice(2);
  servePage(dir, host, Number(port)).then(
    (s) => console.log(`page served on ${host}:${s.port}`),
    (e) => { console.error(`cannot serve the page on ${host}:${port}: ${e.message}`); process.exit(1); });
}
