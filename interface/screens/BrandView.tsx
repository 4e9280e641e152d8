/** First view of the interface: the brand alone, until the main screen takes its place. */
export function BrandView() {
  return (
    <div class="app">
      <header class="header">
        <div class="brand">
          <img class="brand-mark" src="/icon-192.png" alt="" width={44} height={44} />
          <div>
            <h1 class="brand-name">Zentrel</h1>
            <p class="brand-tagline">Get up, move, get back to work.</p>
          </div>
        </div>
      </header>
    </div>
  );
}
