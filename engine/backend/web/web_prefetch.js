// Runs as tumblorax.js is evaluated, while the WebAssembly still compiles: fetches the asset
// index, and from it the pictures of the first frame in the page's language, so they are on
// their way before the game asks for them (tx_image_load takes them from Module.pictures). The language guess is only a hint: a wrong one
// costs one spare picture.
Module['assetIndex'] = fetch('asset-index.json').then(function (response) {
  if (!response.ok) throw new Error('HTTP ' + response.status);
  return response.text();
}).then(function (text) {
  try {
    var first = JSON.parse(text)['first'] || {};
    var asked = new URLSearchParams(location.search).get('lang');
    var tag = asked || navigator.language || 'en';
    var lang = first[asked] ? asked
        : /^ko/i.test(tag) ? 'ko'
        : /^zh[-_](hant|tw|hk|mo)/i.test(tag) ? 'zh-Hant'
        : /^zh/i.test(tag) ? 'zh-Hans' : 'en';
    Module['pictures'] = {};
    (first[lang] || []).forEach(function (url) {
      Module['pictures'][url] = fetch(url).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.blob();
      });
    });
  } catch (e) {
    // The game reads the index itself and reports what is wrong with it.
  }
  return text;
});
