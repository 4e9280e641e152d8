// Style preview: the application's own views on sample data, with its style sheet, in any
// phase, theme and language. Not part of the product. See README.md for the address.

import '../../store/theme.css';
import '../../screens/style.css';
import './preview.css';
import { addFontFaces } from '../../screens/fontFaces';
import { previewOptions, showPreview } from './Preview';

const root = document.getElementById('root');
if (root) {
  void addFontFaces(['latin', 'cyrillic'])
    .then(() => showPreview(root, previewOptions(new URLSearchParams(location.search))))
    .then(() => document.fonts.ready)
    .then(() => {
      // The render command waits for this mark before taking pictures.
      document.body.dataset.ready = 'true';
    });
}
