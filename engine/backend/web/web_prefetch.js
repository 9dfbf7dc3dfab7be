// Runs as tumblorax.js is evaluated, while the WebAssembly still compiles: fetches the asset
// index (the page's head has usually asked for it already), so it is read before main asks.
// Its bytes go into the heap as they are: UTF-8 already, no decoding and encoding again.
Module['assetIndex'] = fetch('asset-index.txt').then(function (response) {
  if (!response.ok) throw new Error('HTTP ' + response.status);
  return response.arrayBuffer();
});
